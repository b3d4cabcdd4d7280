// The system's sizes and times, from the scroll bar, the input and the screen's own constants.
#include "plat/system_metric.h"

#include "plat/input.h"
#include "plat/scroll_bar.h"
#include "plat/window.h"

namespace plat {

int SystemMetric(SystemMeasure measure) {
  switch (measure) {
    case SystemMeasure::VerticalScrollWidth:
    case SystemMeasure::HorizontalScrollHeight:
      return kScrollBarWidth;
    case SystemMeasure::DoubleClickTime:
      return static_cast<int>(kDoubleClickTime);
    case SystemMeasure::DoubleClickWidth:
    case SystemMeasure::DoubleClickHeight:
      return kDoubleClickDistance;
    case SystemMeasure::ScreenWidth:
      return ScreenSize().width;
    case SystemMeasure::ScreenHeight:
      return ScreenSize().height;
  }
  return 0;
}

}  // namespace plat
