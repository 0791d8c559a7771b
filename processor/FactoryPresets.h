#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// A named set of plain parameter values (each in its parameter's own unit).
struct FactoryPreset
{
    juce::String name;
    std::vector<std::pair<juce::String, float>> values;
};

// The thirteen factory presets in menu order; index 0 is what a fresh processor starts on.
std::vector<FactoryPreset> createFactoryPresets();
