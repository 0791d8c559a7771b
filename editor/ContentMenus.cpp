#include "editor/Content.h"

#include "processor/ZirnoProcessor.h"

namespace kui
{
void Content::showPresetMenu() {}
void Content::showMainMenu() {}
void Content::handlePresetMenuResult (int, const juce::Array<juce::File>&) {}
void Content::handleMainMenuResult (int) {}
}
