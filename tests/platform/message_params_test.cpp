// Parameter packing of the standard messages: signed halves survive, and each helper reads back
// what its builder wrote, at the ends of the 16-bit range too.
#include <gtest/gtest.h>

#include "plat/message_params.h"

namespace {

using namespace plat;

TEST(MessageParams, PointsKeepTheirSignsAtTheEndsOfTheRange) {
  const Point points[] = {{0, 0}, {-1, -1}, {32767, -32768}, {-90, 600}, {1, 0}};
  for (Point p : points) {
    EXPECT_EQ(PointOf(PointParam(p)), p) << p.x << "," << p.y;
  }
  // Coordinates beyond 16 bits wrap as the message format does.
  EXPECT_EQ(PointOf(PointParam({40000, 65546})), (Point{-25536, 10}));
}

TEST(MessageParams, WheelCommandScrollAndKeyFieldsReadBackSeparately) {
  const int deltas[] = {120, -120, -360, 0};
  for (int delta : deltas) {
    FirstParam first = WheelParam(0x1F, delta);
    EXPECT_EQ(WheelDeltaOf(first), delta);
    EXPECT_EQ(WheelFlagsOf(first), 0x1Fu);
  }
  EXPECT_EQ(CommandIdOf(CommandParam(0xFFF, 3)), 0xFFF);
  EXPECT_EQ(CommandNotificationOf(CommandParam(0xFFF, 3)), 3);
  EXPECT_EQ(ScrollCodeOf(ScrollParam(5, 1234)), 5u);
  EXPECT_EQ(ScrollPositionOf(ScrollParam(5, 1234)), 1234);
  EXPECT_EQ(SizeOf(SizeParam({800, 599})), (Size{800, 599}));

  const KeyFlags keys[] = {
      {1, false, false, false}, {1, true, true, true}, {3, false, true, false}};
  for (const KeyFlags& k : keys) EXPECT_EQ(KeyFlagsOf(KeyFlagsParam(k)), k);
}

}  // namespace
