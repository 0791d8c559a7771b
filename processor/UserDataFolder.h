#pragma once

#include <juce_core/juce_core.h>

// The per-user folder (Documents/NORVANE/ZIRNO) that holds the presets folder and the editor's
// settings files. Formed afresh and created (with its parents) on every call; a failure to
// create it is ignored and the path is returned all the same.
juce::File getUserDataFolder();
