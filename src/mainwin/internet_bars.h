// The article views' internet button bars: the large and the small collection 10, made with
// each view and placed where the view's layout leaves them room.
#pragma once

#include <memory>
#include <string_view>

#include "mainwin/view_layout.h"
#include "tools/button_collection.h"

namespace lexo {

struct ArticleView;

inline constexpr const char* kLargeInternetBar = "INTERNETBUT";
inline constexpr const char* kSmallInternetBar = "INTERNETBUTSMALL";

// A bar of the disk description file, a hidden child of the main window; null when the
// section names no buttons.
std::unique_ptr<ButtonCollection> MakeInternetBar(plat::Window owner, std::string_view section);
// Moves each bar to its place and shows the placed ones (`show`) or hides them.
void PlaceInternetBars(ArticleView& view, const BarPlacement& bars, bool show);
void ShowInternetBars(ArticleView& view, bool show);

}  // namespace lexo
