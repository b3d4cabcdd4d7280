// Installing and removing what the title runtime calls back into.
#include "article/display_glue.h"

#include "article/embedded_windows.h"
#include "article/picture_procedures.h"
#include "article/topic_probe.h"
#include "mv/compat_display.h"
#include "mv/display_objects.h"

namespace lexo {

void InstallTopicDisplayGlue() {
  InstallTopicPictureProcedures();
  InstallEmbeddedWindowFactory();
}

void RemoveTopicDisplayGlue() {
  DestroyTopicProbe();
  mv::SetEmbeddedWindowFactory({});
  MVIMAGEInstallImageProcs("PICT", nullptr, nullptr, nullptr, 0);
}

}  // namespace lexo
