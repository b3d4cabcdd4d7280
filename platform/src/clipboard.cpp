// The in-process clipboard; the backend mirrors text to the host. Text another program copied
// since wins over ours, and makes our pictures and rich copies count as gone.
#include "plat/clipboard.h"

#include "window_manager.h"

namespace plat {
namespace {

// The host's text when another program copied since our last copy; drops what it replaced.
std::optional<std::string> ForeignText(wm::Manager& m) {
  std::optional<std::string> host = m.backend->HostClipboardText();
  if (host) {
    m.clipboard.erase(static_cast<int>(ClipboardFormat::Picture));
    m.clipboard.erase(static_cast<int>(ClipboardFormat::RichCopy));
  }
  return host;
}

}  // namespace

void ClearClipboard() {
  wm::Manager& m = wm::Get();
  m.clipboard.clear();
  // A copied picture must not leave an older text for other programs to paste.
  m.backend->MirrorClipboardText({});
}

void PutClipboard(ClipboardFormat format, std::vector<std::uint8_t> data) {
  wm::Manager& m = wm::Get();
  if (format == ClipboardFormat::Text) {
    m.backend->MirrorClipboardText(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  }
  m.clipboard[static_cast<int>(format)] = std::move(data);
}

bool ClipboardHas(ClipboardFormat format) {
  wm::Manager& m = wm::Get();
  if (ForeignText(m)) return format == ClipboardFormat::Text;
  return m.clipboard.contains(static_cast<int>(format));
}

std::optional<std::vector<std::uint8_t>> ClipboardData(ClipboardFormat format) {
  wm::Manager& m = wm::Get();
  if (std::optional<std::string> host = ForeignText(m)) {
    if (format != ClipboardFormat::Text) return std::nullopt;
    return std::vector<std::uint8_t>(host->begin(), host->end());
  }
  auto found = m.clipboard.find(static_cast<int>(format));
  if (found == m.clipboard.end()) return std::nullopt;
  return found->second;
}

void PutClipboardText(std::string_view cp1251) {
  PutClipboard(ClipboardFormat::Text, std::vector<std::uint8_t>(cp1251.begin(), cp1251.end()));
}

std::optional<std::string> ClipboardText() {
  std::optional<std::vector<std::uint8_t>> data = ClipboardData(ClipboardFormat::Text);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

}  // namespace plat
