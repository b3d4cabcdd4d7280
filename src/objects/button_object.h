// Button objects: the clickable pictures of dialogs. One class whose behaviour kind picks a
// small state machine of faces and the skin column each face shows; a text button adds a
// caption drawn over the skin.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "objects/interface_object.h"
#include "window/bitmap.h"
#include "window/dib.h"
#include "window/picture_store.h"

namespace lexo {

namespace button_face {
inline constexpr int kNormal = 0;
inline constexpr int kHover = 1;
inline constexpr int kPressed = 3;
inline constexpr int kPressedLatched = 4;
inline constexpr int kHoverLatched = 5;
inline constexpr int kLatched = 6;
}  // namespace button_face

namespace button_kind {
inline constexpr int kPush = 0;      // BUTTON
inline constexpr int kToggle = 1;    // STICK
inline constexpr int kEscape = 2;    // ESCAPE: inert until latched by the program
inline constexpr int kCheck = 3;     // CHANGE, CHECK: no hover faces
inline constexpr int kRadio = 4;     // member of RADIO: cannot be clicked off
inline constexpr int kExchange = 5;  // EXCHANGE, member of RADIO_UNCHECKED
}  // namespace button_kind

inline constexpr std::uint32_t kTooltipTimer = 116;
// Flag bit of a description: a released push button tells the dialog (code 7).
inline constexpr int kReportReleaseFlag = 0x1;

class ButtonObject : public InterfaceObject {
 public:
  // Reads bounds, skin name, skin row, flags, mask name and tooltip from the description;
  // names are relative to `dataDir`.
  ButtonObject(plat::Window parent, const char* description, std::string_view dataDir, int kind,
               int state, int userFlag = 0);
  ~ButtonObject() override;

  // Sets a face from the program, adjusted so that the kind only shows faces its machine
  // knows. Returns the face, or -1 for an undescribed button.
  int SetFace(int face, DrawContext redraw);
  int GetFace() const { return face_; }
  // A new skin, named relative to the data folder, and redraws.
  void SetSkin(std::string_view name);
  void SetSkinRow(int row, DrawContext redraw);
  // Null clears the tooltip; either way it is armed again.
  void SetTooltip(const char* text);
  // A move onto the button, a press and a release there, then a move back to the pointer.
  void Click(DrawContext redraw);

  // The skin column of a face for a kind; `disabled` when the object state is exactly 1.
  static int ColumnFor(int kind, int face, bool disabled);
  // How many button-wide columns a skin of the kind holds.
  static int FacesOf(int kind);
  int Column() const { return ColumnFor(kind_, face_, state_ == object_state::kDisabled); }

  bool HasMask() const { return !maskBitmap_.IsEmpty(); }
  int PendingPress() const { return pendingPress_; }
  int Flags() const { return flags_; }
  int SkinRow() const { return skinRow_; }
  const std::optional<std::string>& Tooltip() const { return tooltip_; }
  bool TooltipArmed() const { return tooltipArmed_; }
  bool TooltipWaiting() const { return tooltipWaiting_; }
  const StoredPicture* Skin() const { return skin_; }

  void GetText(std::string& out) const override;
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;

  // Base hit test plus the mask: index 0 of its first column is inside.
  bool HitsButton(int x, int y, plat::Window window) const;

 protected:
  // The skin (and mask) under `area`, which lies inside the bounds.
  void DrawFace(plat::Canvas& canvas, const plat::Rect& area) const;
  void Redraw(int flag);

 private:
  void AcquireSkin(std::string_view name);
  void ChangeFace(int face);

  int face_ = button_face::kNormal;
  int pendingPress_ = 0;
  int flags_ = 0;
  std::optional<std::string> tooltip_;
  bool tooltipArmed_ = false;
  bool tooltipWaiting_ = false;
  StoredPicture* skin_ = nullptr;
  Dib maskDib_;
  Bitmap maskBitmap_;
  int skinRow_ = 0;
  std::string dataDir_;
};

class TextButtonObject : public ButtonObject {
 public:
  static constexpr std::size_t kMaxCaption = 255;
  static constexpr plat::Colour kHoverColour = 0x0000FF;
  static constexpr plat::Colour kDisabledColour = 0x7F7F7F;
  static constexpr plat::Point kPressedOffset{2, 2};

  TextButtonObject(plat::Window parent, const char* description, std::string_view dataDir, int kind,
                   int state, int userFlag = 0);

  // Keeps at most 255 characters and redraws the text rectangle.
  void SetCaption(std::string_view text, DrawContext redraw);
  const std::string& Caption() const { return caption_; }
  // Null: the interface font.
  void SetFont(std::shared_ptr<const plat::Font> font) { font_ = std::move(font); }
  // The text rectangle relative to the button.
  const plat::Rect& TextRect() const { return textRect_; }
  // A picture of the button's size: skin column 0 with the caption in black.
  plat::DeviceBitmap RenderFace() const;

  void Draw(DrawContext context) override;

 private:
  void DrawCaption(plat::Canvas& canvas, plat::Point origin, plat::Colour colour) const;

  std::string caption_;
  plat::Rect textRect_;
  std::shared_ptr<const plat::Font> font_;
};

}  // namespace lexo
