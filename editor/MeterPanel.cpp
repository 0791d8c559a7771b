#include "editor/Content.h"
#include "editor/Drawing.h"

#include "processor/ZirnoProcessor.h"

namespace kui
{
void Content::drawMeterPanel (juce::Graphics&) {}
void Content::drawVuMeter (juce::Graphics&, juce::Point<float>, float, float, const juce::String&, bool) {}
}
