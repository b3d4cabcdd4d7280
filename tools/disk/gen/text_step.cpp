// Step `text`: plain texts of the disk. Every file under demo/text/ is a UTF-8 source of the
// disk file at the same relative path (demo/text/Data/Lists/x.txt -> disk/Data/Lists/x.txt),
// written in code page 1251 with CR LF line ends.
#include "common/source_files.h"
#include "common/step.h"

namespace lexo::disk {
namespace {

bool RunText(StepContext& context) {
  const auto folder = context.SourceRoot() / "text";
  for (const auto& file : ListSources(folder)) {
    auto text = context.ReadSourceAsDiskText(file);
    if (!text) continue;
    auto target = context.DiskRoot() / file.lexically_relative(folder);
    if (!context.Output().Write(target, *text)) context.Error(context.Output().LastError());
  }
  return true;
}

const StepRegistration kRegistration{{"text", "texts of demo/text in code page 1251", &RunText}};

}  // namespace
}  // namespace lexo::disk
