// The hidden probe: a display on a 10 x 10 window that nobody sees, made for one request and
// deleted after it; the window is made once and lives until shutdown.
#include "article/topic_probe.h"

#include <cstring>

#include "plat/paint.h"

namespace lexo {
namespace {

constexpr const char* kProbeClassName = "ForTopic";
// A 10 x 10 frame lying wholly left of and above the origin, the same size as the layout rectangle
// below.
constexpr plat::Rect kProbeFrame{-10, -10, 0, 0};
constexpr plat::Rect kProbeLayout{0, 0, 10, 10};
// The middle of the layout rectangle, where the first hotspot is looked for.
constexpr plat::Point kProbePoint{5, 5};

plat::Window& ProbeWindow() {
  // A function-local static, shared by EnsureProbeWindow and DestroyTopicProbe.
  static plat::Window window;
  return window;
}

plat::Window EnsureProbeWindow() {
  plat::Window& window = ProbeWindow();
  if (plat::IsWindow(window)) return window;
  plat::WindowClassInfo info;
  info.name = kProbeClassName;
  plat::RegisterWindowClass(info);
  plat::WindowCreateInfo create;
  create.className = kProbeClassName;
  create.style = plat::window_style::kPopup;
  create.frame = kProbeFrame;
  window = plat::CreateWindow(create);
  return window;
}

}  // namespace

int ProbeTopic(TopicProbeRequest& request) {
  // Cleared first, so every early return leaves no data; once made, the display is deleted on each
  // path.
  request.data = nullptr;
  plat::Window window = EnsureProbeWindow();
  if (!plat::IsWindow(window) || !request.title) return 0;
  LPMV display = lpMVNew(request.title, kMVRegionBoth);
  if (!display) return 0;
  if (!fMVSetWindow(display, window)) {
    MVDelete(display);
    return 0;
  }
  // Later sources win: context string, key text, explicit address, topic number.
  std::int32_t va = -1;
  if (request.context) va = vaMVConvertContextString(request.title, request.context);
  if (request.key && request.keyIndex && nMVKeyIndexGetCount(request.keyIndex, request.key) > 0) {
    std::int32_t address = -1;
    // Only the key's first address is taken.
    if (lMVKeyIndexGetAddrs(request.keyIndex, request.key, 0, 1, &address) > 0) {
      va = vaMVConvertAddr(request.title, address);
    }
  }
  if (request.address >= 0) va = request.address;
  if (request.topicNumber >= 0) va = vaMVConvertTopicNumber(request.title, request.topicNumber);
  int found = 0;
  // The address is tried with the last argument 0, then 1.
  if (va >= 0 && (fMVSetAddress(display, va, 0) || fMVSetAddress(display, va, 1))) {
    request.data = hMVGetData(display);
    found = 1;
    if (request.wantHotspot) {
      // Realized and applied to the hidden window's canvas before asking what lies under the
      // point.
      fMVRealize(display, &kProbeLayout);
      {
        plat::WindowCanvas canvas(window);
        fMVApplyToDC(display, &canvas.GetCanvas(), &kProbeLayout);
      }
      MVHOTSPOTRECORD hotspot{};
      MVPOINTRECORD point{};
      char text[256] = {};
      // Hotspot and text are kept only when the reported length fits the 256-byte buffer.
      if (fMVGetPointInfo(display, kProbePoint, &hotspot, text, &point) &&
          hotspot.textLength < static_cast<std::int32_t>(sizeof text)) {
        request.hotspot = hotspot;
        request.point = point;
        request.hotspotFound = true;
        request.hotspotText.assign(text, ::strnlen(text, sizeof text));
      }
    }
  }
  MVDelete(display);
  return found;
}

void DestroyTopicProbe() {
  plat::Window& window = ProbeWindow();
  if (plat::IsWindow(window)) plat::DestroyWindow(window);
  // Cleared so the next ProbeTopic registers the class and creates a fresh window.
  window = {};
}

}  // namespace lexo
