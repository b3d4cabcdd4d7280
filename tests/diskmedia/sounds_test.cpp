// Every sound recipe gives a playable, audible, unclipped clip, the same bytes each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "media/media_check.h"
#include "media/sounds.h"

namespace lexo::disk::media {
namespace {

// Each recipe's clip must pass the WAVE inspector and last 1 to 8 seconds. Its peak must be above
// 8000 and below 32000, its first sample zero, and a second make must encode to identical bytes.
// An unknown name gives no sound.
TEST(Sounds, EveryRecipeGivesAGoodClip) {
  ASSERT_FALSE(SoundRecipes().empty());
  for (const SoundRecipe& recipe : SoundRecipes()) {
    Pcm pcm = recipe.make();
    auto facts = InspectWave(EncodeWave(pcm));
    ASSERT_TRUE(facts) << recipe.name << ": " << facts.Problem();
    EXPECT_GE(facts->milliseconds, 1000u) << recipe.name;
    EXPECT_LE(facts->milliseconds, 8000u) << recipe.name;
    int peak = 0;
    for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << recipe.name << " is nearly silent";
    EXPECT_LT(peak, 32000) << recipe.name << " is clipped";
    EXPECT_EQ(pcm.samples.front(), 0) << recipe.name << " starts with a click";
    EXPECT_EQ(EncodeWave(pcm), EncodeWave(recipe.make())) << recipe.name;
  }
  EXPECT_FALSE(MakeSound("no such sound"));
}

}  // namespace
}  // namespace lexo::disk::media
