// The sounds of the disk by name: the media items' sounds, the timeline panel's intro loops
// and the sound tracks of clips, each a recipe for the synthesiser.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "wave_writer.h"

namespace lexo::disk::media {

struct SoundRecipe {
  std::string_view name;
  Pcm (*make)();
};

// Every recipe, in a fixed order.
std::span<const SoundRecipe> SoundRecipes();
// Nothing for an unknown name.
std::optional<Pcm> MakeSound(std::string_view name);

}  // namespace lexo::disk::media
