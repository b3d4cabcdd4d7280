// Every drawing of the media exists for the demo's data, its clickable areas lie inside it and
// name something, and the drawings that have thumbnails of their own give them at 51 x 57.
#include <gtest/gtest.h>

#include "media/charts.h"
#include "media/clips.h"
#include "media/pictograms.h"
#include "media/plans.h"

namespace lexo::disk::media {
namespace {

const StatsData& Stats() {
  static const StatsData data = [] {
    std::string error;
    auto read = ReadStatsData(std::string(LEXO_DEMO_DIR) + "/stats", error);
    EXPECT_TRUE(read) << error;
    return read ? *read : StatsData{};
  }();
  return data;
}

TEST(Drawings, PlansHaveAreasInsideThem) {
  for (std::string_view name : PlanNames()) {
    auto plan = PaintPlan(name, Stats(), Detail::Full);
    ASSERT_TRUE(plan) << name;
    const plat::Rect bounds{0, 0, plan->bitmap.Width(), plan->bitmap.Height()};
    EXPECT_FALSE(plan->areas.empty()) << name;
    for (const ImageArea& area : plan->areas) {
      EXPECT_FALSE(area.rect.IsEmpty()) << name << " " << area.link;
      EXPECT_EQ(area.rect.Intersect(bounds), area.rect) << name << " " << area.link;
      EXPECT_FALSE(area.link.empty()) << name;
      EXPECT_EQ(area.link.find_first_of(" ;"), std::string::npos) << name << " " << area.link;
    }
    auto icon = PaintPlan(name, Stats(), Detail::Icon);
    if (icon) {
      EXPECT_EQ(icon->bitmap.Dimensions(), (plat::Size{51, 57})) << name;
    }
  }
  EXPECT_FALSE(PaintPlan("map_nowhere", Stats(), Detail::Full));
}

TEST(Drawings, ChartsDrawTheDemoData) {
  for (std::string_view name : ChartNames()) {
    EXPECT_EQ(PaintChart(name, Stats(), {640, 440}, Detail::Full).Dimensions(),
              (plat::Size{640, 440}))
        << name;
    EXPECT_EQ(PaintChart(name, Stats(), {51, 57}, Detail::Icon).Dimensions(), (plat::Size{51, 57}))
        << name;
  }
  // Without the data a chart is not drawn at all rather than drawn empty.
  EXPECT_TRUE(PaintChart("wctitles", StatsData{}, {640, 440}, Detail::Full).IsEmpty());
  EXPECT_TRUE(PaintChart("medals1980", StatsData{}, {640, 440}, Detail::Full).IsEmpty());
}

TEST(Drawings, FootballChampionsComeFromFinalsAndTheFinalGroup) {
  auto champions = Stats().FootballChampions();
  EXPECT_EQ(champions.size(), 16u);
  EXPECT_EQ(champions[1950], "Уругвай");   // the final group of 1950
  EXPECT_EQ(champions[1994], "Бразилия");  // on penalties
  EXPECT_EQ(champions[1998], "Франция");
}

TEST(Drawings, PictogramsAndMotionsAreKnownByName) {
  plat::DeviceBitmap bitmap(60, 60);
  DrawKit kit(bitmap);
  for (std::string_view sport : PictogramSports())
    EXPECT_TRUE(DrawPictogram(kit, sport, {0, 0, 60, 60}, 0, 0xFFFFFF));
  for (std::string_view motion : MotionNames())
    EXPECT_EQ(MotionFrames(motion, {64, 64}, 8).size(), 8u) << motion;
  EXPECT_FALSE(DrawPictogram(kit, "chess", {0, 0, 60, 60}, 0, 0xFFFFFF));
  EXPECT_TRUE(MotionFrames("fly", {64, 64}, 8).empty());
}

}  // namespace
}  // namespace lexo::disk::media
