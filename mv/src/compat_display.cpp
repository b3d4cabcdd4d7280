// The display calls under the viewer's names: a handle table of displays forwarding to
// Display, and the global-memory blocks its copies come back in.
#include "mv/compat_display.h"

#include <cstring>

#include "mv/handle_table.h"
#include "mv/title.h"

namespace mv {
namespace {

// Display handles live in their own table, separate from the title tables in compat.cpp.
HandleTable<Display>& Displays() {
  static HandleTable<Display> table;
  return table;
}

// Wraps text in a newly allocated global block one byte longer than the text; nullopt or a failed
// allocation gives nullptr. The caller owns the block and releases it with MVGlobalFree.
MVHGLOBAL TextBlock(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  MVHGLOBAL block = GlobalAllocate(text->size() + 1);
  if (!block) return nullptr;
  const GlobalMemory& memory = CurrentGlobalMemory();
  void* bytes = memory.lock(block);
  if (bytes) std::memcpy(bytes, text->data(), text->size());
  memory.unlock(block);
  return block;
}

}  // namespace

// nullptr for an unknown or deleted display handle.
std::shared_ptr<Display> DisplayOfHandle(LPMV display) {
  return Displays().Get(display);
}

}  // namespace mv

using mv::DisplayOfHandle;

// A null type is ignored; otherwise the three procedures and flags are stored under that type
// name.
void MVIMAGEInstallImageProcs(const char* type, MVIMAGELOADPROC load, MVIMAGEDRAWPROC draw,
                              MVIMAGEFREEPROC free, int flags) {
  if (!type) return;
  mv::InstallPictureProcedures(type, {load, draw, free, flags});
}

// Any region value other than heading or body gives a display of both. The display gets the shared
// Title and also the raw title handle, which its picture loader uses.
LPMV lpMVNew(HMVTITLE title, int region) {
  auto engine = mv::TitleOfHandle(title);
  if (!engine) return 0;
  mv::TopicRegion r = region == kMVRegionHeading ? mv::TopicRegion::Heading
                      : region == kMVRegionBody  ? mv::TopicRegion::Body
                                                 : mv::TopicRegion::Both;
  return mv::Displays().Add(std::make_shared<mv::Display>(std::move(engine), title, r));
}

void MVDelete(LPMV display) {
  mv::Displays().Remove(display);
}

// 0 when the display is unknown or the window is not a live window.
int fMVSetWindow(LPMV display, plat::Window window) {
  auto d = DisplayOfHandle(display);
  return d && d->SetWindow(window);
}

int fMVSetAddress(LPMV display, std::int32_t va, int mode) {
  auto d = DisplayOfHandle(display);
  return d && d->SetAddress(static_cast<mv::Va>(va), mode);
}

int fMVSetPlace(LPMV display, std::int32_t va, std::int32_t pixelsAbove) {
  auto d = DisplayOfHandle(display);
  return d && d->SetPlace(static_cast<mv::Va>(va), pixelsAbove);
}

// A null rectangle fails without touching the display.
int fMVRealize(LPMV display, const plat::Rect* rect) {
  auto d = DisplayOfHandle(display);
  return d && rect && d->Realize(*rect);
}

void MVUnrealize(LPMV display) {
  if (auto d = DisplayOfHandle(display)) d->Unrealize();
}

// With no update rectangle the whole display rectangle is painted.
int fMVApplyToDC(LPMV display, plat::Canvas* dc, const plat::Rect* update) {
  auto d = DisplayOfHandle(display);
  if (!d || !dc) return 0;
  return d->Paint(*dc, update ? *update : d->Rect());
}

// Content size as a point; zero when the display is unknown or has no laid-out units.
plat::Point ptMVGetSize(LPMV display) {
  auto d = DisplayOfHandle(display);
  if (!d) return {};
  plat::Size size = d->ContentSize();
  return {size.width, size.height};
}

plat::Point ptMVGetScrollSizes(LPMV display) {
  auto d = DisplayOfHandle(display);
  if (!d) return {};
  plat::Size size = d->ScrollSizes();
  return {size.width, size.height};
}

// Returns the new clamped position, or 0 for an unknown display.
std::int32_t yMVScrollY(LPMV display, int code, std::int32_t position) {
  auto d = DisplayOfHandle(display);
  return d ? d->ScrollY(code, position) : 0;
}

std::int32_t xMVScrollX(LPMV display, int code, std::int32_t position) {
  auto d = DisplayOfHandle(display);
  return d ? d->ScrollX(code, position) : 0;
}

std::int32_t yMVGetYScrollPos(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? d->ScrollPositionY() : 0;
}

std::int32_t xMVGetXScrollPos(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? d->ScrollPositionX() : 0;
}

int fMVScrollToAddr(LPMV display, std::int32_t va) {
  auto d = DisplayOfHandle(display);
  return d && d->ScrollToAddress(static_cast<mv::Va>(va));
}

void MVHidePartialLines(LPMV display, int hide) {
  if (auto d = DisplayOfHandle(display)) d->HidePartialLines(hide != 0);
}

void MVSetBkColor(LPMV display, plat::Colour colour) {
  if (auto d = DisplayOfHandle(display)) d->SetBackColour(colour);
}

void MVSetTextColor(LPMV display, plat::Colour colour) {
  if (auto d = DisplayOfHandle(display)) d->SetTextColour(colour);
}

// Returns the previous setting rather than success, so 0 means both "was off" and "unknown
// display".
int fMVAllowEWSelection(LPMV display, int allow) {
  auto d = DisplayOfHandle(display);
  return d && d->AllowSelection(allow != 0);
}

// A null previous window yields the first embedded window; otherwise the one after previous, or an
// empty window at the end.
plat::Window hwndMVGetEmbeddedWindow(LPMV display, plat::Window previous) {
  auto d = DisplayOfHandle(display);
  return d ? d->EmbeddedWindow(previous) : plat::Window();
}

int iMVGetMagnifier(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? d->Magnifier() : 0;
}

// Magnifiers outside 25 to 400 percent are refused and return 0.
int fMVSetMagnifier(LPMV display, int percent) {
  auto d = DisplayOfHandle(display);
  return d && d->SetMagnifier(percent);
}

// The pixel offset is zeroed first, so it is defined even for an unknown display.
std::int32_t MVGetAddress(LPMV display, std::int32_t* pixelsAbove) {
  if (pixelsAbove) *pixelsAbove = 0;
  auto d = DisplayOfHandle(display);
  return d ? mv::ToInt(d->Address(pixelsAbove)) : -1;
}

// The topic's data string in a new global block, or nullptr when there is none.
MVHGLOBAL hMVGetData(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? mv::TextBlock(d->Data()) : nullptr;
}

MVHGLOBAL hMVGetName(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? mv::TextBlock(d->Name()) : nullptr;
}

std::int32_t lMVTopicNumber(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? d->TopicNumber() : -1;
}

std::int32_t addrMVGetNext(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? mv::ToInt(d->NextTopic()) : -1;
}

std::int32_t addrMVGetPrev(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? mv::ToInt(d->PreviousTopic()) : -1;
}

int fMVHasSR(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d && d->HasScrollingRegion();
}

// For an unknown display the point record is cleared and no hotspot is reported.
int fMVGetPointInfo(LPMV display, plat::Point point, MVHOTSPOTRECORD* hotspot, char* text,
                    MVPOINTRECORD* where) {
  auto d = DisplayOfHandle(display);
  if (!d) {
    if (where) *where = {};
    return 0;
  }
  return d->PointInfo(point, hotspot, text, where);
}

void MVSelectPoint(LPMV display, plat::Point point, int mode) {
  if (auto d = DisplayOfHandle(display)) d->SelectPoint(point, mode);
}

int fMVIsSelected(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d && d->IsSelected();
}

int fMVClearSelection(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d && d->ClearSelection();
}

MVHGLOBAL hMVCopySelection(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? mv::TextBlock(d->CopySelection()) : nullptr;
}

MVHGLOBAL hMVCopyAdvanced(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? mv::TextBlock(d->CopyAdvanced()) : nullptr;
}

MVHGLOBAL hMVCopyMedia(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? mv::TextBlock(d->CopyMedia()) : nullptr;
}

// Always returns 0.
int fMVPrintMedia(LPMV) {
  return 0;
}

// The display keeps its own copy of the block, so the caller still owns and frees its block; the
// return value is always nullptr.
MVHGLOBAL hMVSetHighlights(LPMV display, MVHGLOBAL highlights) {
  if (auto d = DisplayOfHandle(display)) d->SetHighlights(highlights);
  return nullptr;
}

// The display's stored copy, or nullptr for an unknown display.
MVHGLOBAL hMVGetHighlights(LPMV display) {
  auto d = DisplayOfHandle(display);
  return d ? d->HighlightsBlock() : nullptr;
}

int fMVScrollToHighlight(LPMV display, std::int32_t index) {
  auto d = DisplayOfHandle(display);
  return d && d->ScrollToHighlight(index);
}
