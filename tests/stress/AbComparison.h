#pragma once

#include "processor/ZirnoProcessor.h"

namespace stresstest
{
// The editor's A/B button, message thread only: stores the current parameter state into the
// active slot and brings back the other slot's values, each in its own gesture, leaving the
// bypass switch where it was. Stands in until the editor's own switch can be called here.
void switchAbSnapshot (ZirnoProcessor& processor);
} // namespace stresstest
