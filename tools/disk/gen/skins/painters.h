// The painter functions the skin tables name; painter_table.cpp maps names to them.
#pragma once

#include "skin_spec.h"

namespace lexo::disk::painters {

// Faces (painters_faces.cpp).
bool Button(const PaintRequest& request, SkinImage& image);
bool Picture(const PaintRequest& request, SkinImage& image);
bool CheckBox(const PaintRequest& request, SkinImage& image);
bool Mask(const PaintRequest& request, SkinImage& image);
bool Circle(const PaintRequest& request, SkinImage& image);

// Frames and parts (painters_frames.cpp).
bool Caption(const PaintRequest& request, SkinImage& image);
bool Border(const PaintRequest& request, SkinImage& image);
bool FrameButtons(const PaintRequest& request, SkinImage& image);
bool WindowButton(const PaintRequest& request, SkinImage& image);
bool Track(const PaintRequest& request, SkinImage& image);
bool ListBackground(const PaintRequest& request, SkinImage& image);
bool FramePicture(const PaintRequest& request, SkinImage& image);
bool TabStrip(const PaintRequest& request, SkinImage& image);
bool Edit(const PaintRequest& request, SkinImage& image);
bool Panel(const PaintRequest& request, SkinImage& image);
bool Message(const PaintRequest& request, SkinImage& image);
bool RowBand(const PaintRequest& request, SkinImage& image);
bool MenuBackground(const PaintRequest& request, SkinImage& image);

// Year scales of the range selector and the scale scroller (painters_scale.cpp).
bool Scale(const PaintRequest& request, SkinImage& image);

// Artwork (painters_art.cpp).
bool Artwork(const PaintRequest& request, SkinImage& image);

// Files that are not pictures (painters_files.cpp).
bool Icon(const PaintRequest& request, SkinImage& image);
// The program's sign at any size: colour, and coverage (0..255 in the low byte) for alpha.
void PaintSign(const Style& style, int size, plat::DeviceBitmap& colour, plat::DeviceBitmap& cover);
bool Cursor(const PaintRequest& request, SkinImage& image);
bool Wave(const PaintRequest& request, SkinImage& image);

// The media window's control strip (painters_media.cpp).
bool MediaBar(const PaintRequest& request, SkinImage& image);

}  // namespace lexo::disk::painters
