// The sizes and times the system answers: scroll bar thickness, the double-click limits and
// the screen's size.
#pragma once

namespace plat {

enum class SystemMeasure {
  VerticalScrollWidth,
  HorizontalScrollHeight,
  DoubleClickTime,
  DoubleClickWidth,
  DoubleClickHeight,
  ScreenWidth,
  ScreenHeight,
};
int SystemMetric(SystemMeasure measure);

}  // namespace plat
