#pragma once

#include <string>

namespace testsupport
{
// Points HOME at a fresh temporary folder and clears the XDG_* variables, so that every
// special location JUCE asks for lies inside it. Call before JUCE first asks for one.
// Returns the folder's path.
std::string useTemporaryHome();
} // namespace testsupport
