#include "editor/Content.h"
#include "editor/Drawing.h"

#include "processor/ZirnoProcessor.h"

namespace kui
{
void Content::drawHeader (juce::Graphics&) {}
}
