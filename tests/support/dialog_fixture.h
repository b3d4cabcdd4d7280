// Dialog tests on the headless screen: a temporary data folder with skins and a description
// file written by the test, the process picture store, and an owner window that records what
// its dialogs report and shows their tooltips the way the main window does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "objects/interface_object.h"
#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/image_compare.h"
#include "plat/input.h"
#include "plat/message_box.h"
#include "plat/message_params.h"
#include "plat/paint.h"
#include "plat/png_writer.h"
#include "plat/stream.h"
#include "shell/folders.h"
#include "support/temp_folder.h"
#include "window/default_window.h"
#include "window/floating_item_window.h"
#include "window/picture_files.h"
#include "window/picture_store.h"
#include "window/private_messages.h"
#include "window/ui_font.h"

namespace lexo::testing {

// A distinct colour for each skin column (and row band), so a probe tells which was drawn.
inline plat::Colour ColumnColour(int column, int row = 0) {
  return plat::MakeColour(static_cast<std::uint8_t>(30 + column * 31 % 200),
                          static_cast<std::uint8_t>(220 - row * 37 % 160),
                          static_cast<std::uint8_t>(60 + (column * 53 + row * 17) % 180));
}

inline void WriteBmp(const std::string& path, int width, int height,
                     std::function<plat::Colour(int x, int y)> colour) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.colour = std::move(colour);
  Bytes bytes = MakeBmp(layout);
  ASSERT_TRUE(plat::WriteWholeFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// An 8-bit picture whose palette entry i is `table[i]`.
inline void WriteIndexedBmp(const std::string& path, int width, int height,
                            std::vector<plat::Colour> table,
                            std::function<std::uint8_t(int x, int y)> index) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitCount = 8;
  layout.coloursUsed = static_cast<std::uint32_t>(table.size());
  layout.table = std::move(table);
  layout.index = std::move(index);
  Bytes bytes = MakeBmp(layout);
  ASSERT_TRUE(plat::WriteWholeFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// A button skin of `columns` faces of width x height, each face one colour.
inline void WriteFaceSkin(const std::string& path, int width, int height, int columns,
                          int rows = 1) {
  WriteBmp(path, width * columns, height * rows,
           [=](int x, int y) { return ColumnColour(x / width, y / height); });
}

// Description text written in UTF-8 by the test, stored in code page 1251 with CR LF.
inline void WriteDescription(const std::string& path, std::string_view utf8) {
  std::string text;
  for (char ch : plat::cp1251::FromUtf8(utf8)) {
    if (ch == '\n') text += '\r';
    text += ch;
  }
  ASSERT_TRUE(plat::WriteWholeFile(path, text));
}

// What an owner window received.
struct Report {
  std::uint32_t code = 0;
  plat::SecondParam value = 0;
  friend bool operator==(const Report&, const Report&) = default;
};

// The owner of the dialogs under test: records WM_XNOTIFY and the frame messages and shows
// tooltips (17 in mode 2, 18 and 19 in mode 5) in the floating item window.
class TestOwner : public DefaultWindowClass {
 public:
  TestOwner() : DefaultWindowClass("xTestOwner", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xTestOwner", "", plat::window_style::kPopup, 0, {0, 0, 10, 10}, {});
    tooltip_.Create(window_, UiFont());
  }
  const char* ClassName() const override { return "xTestOwner"; }

  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code != WM_XNOTIFY) return DefaultWindowClass::OnMessage(code, first, second);
    auto notice = static_cast<std::uint32_t>(first);
    reports.push_back({notice, second});
    if (!showTooltips) return answer;
    if (notice == 17) {
      auto* object = NotifySenderOf<InterfaceObject>(second);
      std::string text;
      object->GetText(text);
      tooltip_.ShowTooltip(2, text, object->Parent());
    } else if (notice == 18 || notice == 19) {
      auto* button = NotifySenderOf<Button>(second);
      std::string text;
      button->CopyTipText(text);
      tooltip_.ShowTooltip(5, text, button->Handle());
    } else if (notice == 16) {
      tooltip_.HideItem();
    }
    return answer;
  }

  std::vector<std::uint32_t> Codes() const {
    std::vector<std::uint32_t> out;
    for (const Report& r : reports) out.push_back(r.code);
    return out;
  }
  bool Got(std::uint32_t code) const {
    for (const Report& r : reports) {
      if (r.code == code) return true;
    }
    return false;
  }
  xListItemWindowClass& Tooltip() { return tooltip_; }

  std::vector<Report> reports;
  Answer answer = 0;
  bool showTooltips = true;  // off where a test sends codes 17 to 19 with made-up values

 private:
  xListItemWindowClass tooltip_;
};

// A window objects live in directly: it paints a plain background with its objects on it and
// records what they report.
class ObjectHost : public DefaultWindowClass {
 public:
  static constexpr plat::Colour kBackground = 0x00A0B0C0;
  explicit ObjectHost(plat::Rect frame = {10, 10, 410, 310})
      : DefaultWindowClass("xObjectHost", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xObjectHost", "", plat::window_style::kPopup | plat::window_style::kVisible, 0,
                    frame, {});
  }
  const char* ClassName() const override { return "xObjectHost"; }
  Answer OnEraseBackground(FirstParam first, SecondParam) override {
    auto* canvas = reinterpret_cast<plat::Canvas*>(first);
    plat::Rect client = plat::ClientRect(window_);
    for (InterfaceObject* object : objects) {
      object->Invalidate(&client, window_, DrawContext::On(*canvas));
      object->ClipSelf(window_, DrawContext::On(*canvas));
    }
    canvas->FillRect(client, plat::Brush::Solid(kBackground));
    return 1;
  }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code == WM_XNOTIFY) {
      codes.push_back(static_cast<std::uint32_t>(first));
      return 0;
    }
    return DefaultWindowClass::OnMessage(code, first, second);
  }
  // Delivers what was posted and hands over the codes received since the last call.
  std::vector<std::uint32_t> Take() {
    plat::headless::RunPending();
    std::vector<std::uint32_t> out;
    out.swap(codes);
    return out;
  }
  plat::Colour At(plat::Point client) const {
    return plat::headless::PixelAt(plat::ClientToScreen(window_, client));
  }

  std::vector<InterfaceObject*> objects;  // drawn when the host is painted
  std::vector<std::uint32_t> codes;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Start({800, 600});
    folder_ = std::make_unique<TempFolder>();
    SetFolders(std::nullopt, folder_->Path(), folder_->Path());
    SetProcessPictureStore(&store_);
    plat::ClearRecordedMessages();
    owner_ = std::make_unique<TestOwner>();
  }
  void TearDown() override {
    owner_.reset();
    SetProcessPictureStore(nullptr);
    plat::headless::Stop();
  }

  std::string Data(const std::string& name) const { return folder_->Path() + name; }
  std::string Description() const { return Data("desc.txt"); }
  void Describe(std::string_view utf8) { WriteDescription(Description(), utf8); }

  static void Run() { plat::headless::RunPending(); }
  // Lets time pass in small steps, so timers started by timers run as they would.
  static void Wait(std::uint32_t ms) {
    plat::headless::RunPending();
    for (std::uint32_t done = 0; done < ms;) {
      std::uint32_t step = std::min<std::uint32_t>(5, ms - done);
      plat::headless::Advance(step);
      plat::headless::RunPending();
      done += step;
    }
  }
  static plat::Point OnScreen(plat::Window window, plat::Point client) {
    return plat::ClientToScreen(window, client);
  }
  static void MoveTo(plat::Window window, plat::Point client) {
    plat::headless::MovePointer(OnScreen(window, client));
    Run();
  }
  static void Press(plat::Window window, plat::Point client) {
    plat::headless::Press(OnScreen(window, client));
    Run();
  }
  static void Release(plat::Window window, plat::Point client) {
    plat::headless::Release(OnScreen(window, client));
    Run();
  }
  static void Click(plat::Window window, plat::Point client) {
    MoveTo(window, client);
    Press(window, client);
    Release(window, client);
  }
  static plat::Colour At(plat::Window window, plat::Point client) {
    return plat::headless::PixelAt(OnScreen(window, client));
  }
  // Kept only when LEXO_SCREENSHOT_DIR names a folder.
  static void Snap(const std::string& name) {
    if (const char* dir = std::getenv("LEXO_SCREENSHOT_DIR"); dir && *dir) {
      plat::headless::Screenshot(std::string(dir) + "/" + name + ".png");
    }
  }

  // A part of the screen enlarged, to look at seams and edges (only with LEXO_SCREENSHOT_DIR).
  static void SnapZoomed(const std::string& name, const plat::Rect& screen, int factor) {
    const char* dir = std::getenv("LEXO_SCREENSHOT_DIR");
    if (!dir || !*dir || screen.IsEmpty()) return;
    plat::DeviceBitmap zoomed(screen.Width() * factor, screen.Height() * factor);
    for (int y = 0; y < zoomed.Height(); ++y) {
      for (int x = 0; x < zoomed.Width(); ++x) {
        zoomed.Row(y)[x] = plat::ToPixel(
            plat::headless::PixelAt({screen.left + x / factor, screen.top + y / factor}));
      }
    }
    plat::WritePng(std::string(dir) + "/" + name + ".png", zoomed);
  }

  PictureStore store_;
  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<TestOwner> owner_;
};

}  // namespace lexo::testing
