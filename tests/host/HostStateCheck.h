#pragma once

// What must hold for any state a host hands to the plug-in's IComponent::setState, however
// damaged, shared by the bounded fuzz run in the host tests and the coverage-guided fuzz target.
#include "tests/host/LikeArdour73.h"

#include <cstddef>
#include <string>
#include <vector>

namespace hosttest
{
class HostStateCheck
{
public:
    // Opens the plug-in's module as Debian 12's Ardour does, and moves the plug-in away from its
    // first settings so that what a state changes shows.
    explicit HostStateCheck (const juce::File& pluginModule);

    // The state as the plug-in's getState writes it for those settings, trailer and all.
    const std::vector<char>& markedState() const { return marked; }

    // Loads the bytes as the host loads one of its presets, from the marked state. Afterwards
    // either the plug-in's state is still the marked one, or it took the state whole: every
    // parameter the host reads lies in 0..1, and the state the plug-in saves now loads back to
    // itself. Returns an empty string when that holds, otherwise what went wrong.
    std::string check (const void* data, std::size_t numBytes);

private:
    std::vector<char> saved();
    void load (const std::vector<char>& state);

    LikeArdour73 host;
    std::vector<char> marked;
};
} // namespace hosttest
