// The colours of the disk's look as the media pictures use them: the interface's teal-green,
// sage and pale green-grey for panels, cream paper, dark red frames, near-black text, and
// muted medal colours for the charts.
#pragma once

#include "plat/colour.h"

namespace lexo::disk::media::look {

inline constexpr plat::Colour kTeal = plat::MakeColour(40, 112, 94);
inline constexpr plat::Colour kDeepTeal = plat::MakeColour(24, 74, 62);
inline constexpr plat::Colour kSage = plat::MakeColour(161, 194, 185);
inline constexpr plat::Colour kPale = plat::MakeColour(227, 236, 232);
inline constexpr plat::Colour kCream = plat::MakeColour(252, 244, 222);
inline constexpr plat::Colour kDarkRed = plat::MakeColour(148, 19, 0);
inline constexpr plat::Colour kInk = plat::MakeColour(30, 34, 32);
inline constexpr plat::Colour kGrey = plat::MakeColour(120, 128, 124);
inline constexpr plat::Colour kWhite = plat::MakeColour(255, 255, 255);
inline constexpr plat::Colour kGold = plat::MakeColour(204, 162, 48);
inline constexpr plat::Colour kSilver = plat::MakeColour(158, 166, 170);
inline constexpr plat::Colour kBronze = plat::MakeColour(170, 106, 56);
// Surfaces of the plans: grass, ice, water, cinder track.
inline constexpr plat::Colour kGrass = plat::MakeColour(92, 150, 96);
inline constexpr plat::Colour kIce = plat::MakeColour(236, 244, 248);
inline constexpr plat::Colour kWater = plat::MakeColour(120, 178, 200);
inline constexpr plat::Colour kTrack = plat::MakeColour(176, 84, 60);

}  // namespace lexo::disk::media::look
