#include "editor/Content.h"

#include "processor/ZirnoProcessor.h"

namespace kui
{
void Content::showSavePresetDialog() {}
}
