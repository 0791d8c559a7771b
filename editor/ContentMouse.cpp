#include "editor/Content.h"

#include "processor/ZirnoProcessor.h"

namespace kui
{
void Content::mouseDown (const juce::MouseEvent&) {}
void Content::mouseDrag (const juce::MouseEvent&) {}
void Content::mouseUp (const juce::MouseEvent&) {}
void Content::mouseDoubleClick (const juce::MouseEvent&) {}
void Content::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
void Content::switchAbSnapshot() {}
}
