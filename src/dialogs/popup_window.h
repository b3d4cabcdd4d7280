// PopupWindow, the base of every dialog, panel and application window: a window built from a
// section of a description file, with a skinned frame, an object table it routes input to and
// paints, and the WM_XNOTIFY channel between its objects, itself and its owner.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "controls/frame_buttons.h"
#include "dialogs/description_reader.h"
#include "dialogs/popup_create_info.h"
#include "dialogs/sizing_border.h"
#include "objects/interface_object.h"
#include "window/bitmap.h"
#include "window/default_window.h"
#include "window/picture_store.h"

namespace lexo {

inline constexpr const char* kPopupWindowClassName = "xPopupWindowClass";
inline constexpr const char* kMainWindowClassName = "xMainWindowClass_LEXO";

// Timers on the dialog window.
namespace dialog_timer {
inline constexpr std::uint32_t kRepeat = 113;  // asks for 1 ms; the platform makes it 10
inline constexpr std::uint32_t kRepeatDelay = 114;
inline constexpr std::uint32_t kCaretBlink = 115;
inline constexpr std::uint32_t kTooltipDelay = 116;
inline constexpr std::uint32_t kRepeatMs = 1;
inline constexpr std::uint32_t kDelayMs = 500;
}  // namespace dialog_timer

inline constexpr int kCaptionHeight = 21;
inline constexpr int kCaptionDragHeight = 20;
inline constexpr int kGripMargin = 10;
inline constexpr int kBorderTileLength = 50;
inline constexpr int kSizingMargin = 3;

// Context-menu commands.
namespace menu_command {
inline constexpr std::uint32_t kCopy = 1300;
inline constexpr std::uint32_t kCut = 1301;    // also "copy title"
inline constexpr std::uint32_t kPaste = 1302;  // also "print"
inline constexpr std::uint32_t kSelectAll = 1303;
inline constexpr std::uint32_t kSelectText = 1304;
inline constexpr std::uint32_t kSelectTitle = 1305;
inline constexpr std::uint32_t kSavePicture = 1306;
}  // namespace menu_command

class PopupWindow : public DefaultWindowClass {
 public:
  // The usual form: a record's window class overrides the given one.
  PopupWindow(const char* className, PopupCreateInfo& record, plat::Window owner);
  // The template's window class and owner.
  PopupWindow(const PopupWindow& templateWindow, PopupCreateInfo& record);
  // A private record from the values: no section, so no objects.
  PopupWindow(const char* className, std::string_view caption, std::string_view background,
              std::string_view border, std::string_view frameButtons, std::uint32_t frameFlags,
              const plat::Placement& rect, int captionFixedWidth, std::uint32_t style,
              std::optional<plat::CursorShape> cursor, int icon, std::optional<plat::Brush> brush,
              std::uint32_t classStyle, plat::Window owner);
  ~PopupWindow() override;

  const char* ClassName() const override { return kPopupWindowClassName; }
  void SetActive(int flag) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnHitTest(FirstParam first, SecondParam second) override;
  Answer OnSize(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnCommand(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnLeftDouble(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  // Painting, in the order an erase runs them: the frame (caption and frame buttons), the
  // border tiles, the objects, a step for derived windows (empty here), and last the client
  // background (the background bitmap, else the platform's erase) where the others left room.
  virtual void PaintFrame(plat::Canvas& canvas);
  virtual void PaintBorder(plat::Canvas& canvas);
  virtual void PaintObjects(plat::Canvas& canvas);
  virtual void AfterPaint(plat::Canvas& canvas);
  virtual void EraseClient(plat::Canvas& canvas);

  // Layout: the frame's margins round the client area (left, top, right, bottom); placing the
  // window at edges (left, top, right, bottom in the coordinates it is placed in), which lays
  // out first; moving the frame buttons for a new size; and the hook where dialogs move their
  // objects, empty here.
  virtual void GetMargins(plat::Rect& margins) const;
  virtual void PlaceAt(const plat::Rect& edges);
  virtual void PlaceFrameButtons(int width, int height);
  virtual void OnLayout(const plat::Rect& edges);

  // State: the font dialogs pass on to their text objects (ignored here); disabling, which
  // re-enables only while the window's enabled flag is set.
  virtual void SetFont(std::shared_ptr<const plat::Font> font);
  virtual void EnableDialog(int flag);

  // Keyboard and focus: typed characters, focus gained and lost, and the caret blink switch.
  virtual Answer OnChar(int character);
  virtual void OnSetFocus();
  virtual void OnKillFocus();
  virtual void SetCaretBlink(int on);

  // The objects: the name of the first entry holding an object (or null), and the channel
  // through which they report to the window.
  virtual const char* ObjectName(const void* object) const;
  virtual Answer OnNotify(std::uint32_t code, SecondParam value);

  // The edit-and-list helpers of dialogs with an EDIT field over a LIST: copy the chosen entry
  // to the field, check the text before going on, enable GO, and follow the typed text in the
  // list.
  virtual int ListToEdit(int flag);
  virtual int CanProceed(std::string_view text);
  virtual void EnableGo();
  virtual void EditToList(int flag);

  // Context commands: the context menu of an object kind, asking the main window to view the
  // context object, copying up to two objects to the clipboard, printing, telling the main
  // window, and saving a picture (the dialog's own, or a given picture object's).
  virtual void ShowContextMenu(int kind, SecondParam object);
  virtual void ViewCommand();
  virtual void CopyToClipboard(InterfaceObject* first, InterfaceObject* second);
  virtual void PrintPicture();
  virtual void NotifyMainWindow();
  virtual void SaveContentPicture();
  virtual void SavePicture(InterfaceObject* pictureObject);

  InterfaceObject* FindObject(std::string_view name) const { return objects_.Find(name); }
  ObjectTable& Objects() { return objects_; }
  const ObjectTable& Objects() const { return objects_; }
  // Fills one of the record's reserved entries; false past the reserved count.
  bool AddReservedObject(int type, std::string_view name, int action,
                         std::unique_ptr<InterfaceObject> object);
  // Builds caption, background, border, frame buttons and sizing border from a record,
  // releasing what they replace. The menu panel installs a background with it and the main
  // window rebuilds its frame when it switches skins.
  void BuildFrame(const PopupCreateInfo& record);

  plat::Window Owner() const { return owner_; }
  int CaptionHeight() const { return captionHeight_; }
  std::uint32_t FrameFlags() const { return frameFlags_; }
  bool HasCaption() const { return caption_ != nullptr; }
  // The frame button of a slot (system menu ... history forward), or null.
  Button* FrameButtonAt(FrameSlot slot) const;
  bool IsFrameButton(const void* address) const;
  SizingBorder* Sizing() const { return sizingBorder_.get(); }
  const FrameMode& GetFrameMode() const { return frameMode_; }
  int PressedEntry() const { return pressed_; }
  int CapturedEntry() const { return captured_; }
  bool HoverCapture() const { return hoverCapture_; }
  int ContextKind() const { return contextKind_; }

 protected:
  // A part that lives on a window another object owns (the big windows' topic pane part): no
  // window of its own, no frame, one reserved object entry; it never binds to the window and
  // must let go of it (window_ cleared) before it is destroyed.
  struct HostedPart {};
  PopupWindow(HostedPart, plat::Window host, plat::Window owner);

  // The object at an address a notification carried, looked for in the table and in the
  // parts of composite objects; null when it is not (or no longer) there.
  InterfaceObject* ObjectAt(const void* address) const;
  Answer SendToOwner(std::uint32_t code, SecondParam value);
  // Paints the dialog's background under an object's bounds now (masked objects let it show).
  void PaintBackgroundUnder(plat::Canvas& canvas, const plat::Rect& bounds);
  void RepaintCaption();

  int captionHeight_ = 0;
  std::unique_ptr<CappedBitmap> caption_;
  StoredPicture* borderPicture_ = nullptr;
  std::unique_ptr<Bitmap> background_;
  StoredPicture* frameSkin_ = nullptr;
  std::unique_ptr<SysButton> sysButton_;
  std::unique_ptr<MinButton> minButton_;
  std::unique_ptr<MaxButton> maxButton_;
  std::unique_ptr<CloseButton> closeButton_;
  std::unique_ptr<SizeButton> sizeButton_;
  std::unique_ptr<HelpButton> helpButton_;
  std::unique_ptr<CollapsButton> collapsButton_;
  std::unique_ptr<UndoButton> undoButton_;
  std::unique_ptr<RedoButton> redoButton_;
  std::unique_ptr<SizingBorder> sizingBorder_;
  std::uint32_t frameFlags_ = frame_flag::kDefault;
  int borderX_ = kDefaultBorderThickness;
  int borderY_ = kDefaultBorderThickness;
  ObjectTable objects_;
  int pressed_ = -1;
  int captured_ = -1;
  const void* contextObject_ = nullptr;
  int contextKind_ = 0;
  bool hoverCapture_ = false;
  int caretBlink_ = 1;
  plat::Window owner_;
  FrameMode frameMode_;

 private:
  struct PrivateRecord {};
  PopupWindow(const char* className, PopupCreateInfo&& record, plat::Window owner, PrivateRecord);
  void Create(const char* className, PopupCreateInfo& record, plat::Window owner);
  void ReleaseFrame();
  void CreateFrameButtons(const PopupCreateInfo& record);
  std::array<Button*, kFrameSlots> AllFrameButtons() const;
  bool HoldsCapture() const;
  void ReleaseOwnCapture();
  // Every object of the types gets the call, in table order.
  template <typename Call>
  void ForTypes(std::initializer_list<int> types, Call call);
  void RouteMove(plat::Point point, int keys, plat::Window window);
  Answer OnFrameSize(FirstParam request, SecondParam size);
  void RunContextCommand(std::uint32_t command);

  std::string clipboardCopy_;  // what code 82 answers points here
};

// Type lists the dialog routes by.
bool IsListType(int type);         // double clicks, wheel, page keys, code 20
bool IsRepeatTimerType(int type);  // timer 113
bool IsButtonType(int type);       // timer 116
bool IsTextType(int type);         // characters and editing keys; timer 115

}  // namespace lexo
