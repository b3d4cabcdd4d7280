// Sport pictograms: a figure of thick rounded limbs with the sport's gear, drawn in one colour
// on a plain ground, scaled into any square or oblong box. The same drawing serves the big
// picture, the preview and the 51 x 57 thumbnail.
#pragma once

#include <span>
#include <string_view>

#include "common/draw_kit.h"

namespace lexo::disk::media {

// The sports that have a pictogram, by their English names (athletics, swimming, ...).
std::span<const std::string_view> PictogramSports();

// Draws the pictogram of `sport` centred in `box` (a square of the box's smaller side) in
// `figure` colour; `ground` is the colour under it, used for the thin gaps that keep near
// limbs apart from far ones. False for an unknown sport.
bool DrawPictogram(DrawKit& kit, std::string_view sport, const plat::Rect& box, plat::Colour figure,
                   plat::Colour ground);

}  // namespace lexo::disk::media

namespace lexo::disk::media {

// Figures in motion for clips and animation strips: "run", "swim", "skate", "ski", "jump"
// (a ski jumper in flight), "flame" (a torch's flame) and "ball" (a bouncing ball). `phase` is
// the place in one cycle, 0..1; the figure faces right.
std::span<const std::string_view> MotionNames();
bool DrawMotion(DrawKit& kit, std::string_view motion, const plat::Rect& box, double phase,
                plat::Colour figure, plat::Colour ground);

}  // namespace lexo::disk::media
