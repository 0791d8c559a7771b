#pragma once

// The invariants that every input from outside must keep, shared by the bounded mutation run
// in ctest and the optional libFuzzer targets. Each check returns an empty string when the
// input was handled soundly, otherwise a description of what went wrong.
#include <cstddef>
#include <string>

namespace fuzzchecks
{
// Hands the bytes to setStateInformation of a processor in a known state. Afterwards either
// nothing changed (parameters, uiState, preset name) or the restored state is sane: every
// parameter inside its range, "bypass" included, and saving it again restores to the same
// values. Blocks whose header is not acceptable must change nothing.
std::string checkStateBlock (const void* data, std::size_t numBytes);

// Writes the bytes as a preset file and loads it. Afterwards either the load returned false and
// nothing changed, or it returned true, the name is the file's and every parameter is inside
// its range with "bypass" untouched.
std::string checkPresetFile (const void* data, std::size_t numBytes);

// Deletes the processor that the checks share; call it before JUCE shuts down.
void releaseSharedProcessor();

// Valid inputs to start mutating from.
std::string validStateBlock();
std::string validPresetFile();
} // namespace fuzzchecks
