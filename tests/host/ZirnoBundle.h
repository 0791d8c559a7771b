#pragma once

// Where the built plug-in of this build tree is: ZIRNO_VST3_BUNDLE names the bundle.
#include <juce_core/juce_core.h>

namespace hosttest
{
// The built ZIRNO.vst3 bundle of this build tree.
inline juce::File zirnoBundle()
{
    return juce::File (ZIRNO_VST3_BUNDLE);
}

// The shared library inside the bundle, as a host opens it.
inline juce::File zirnoModule()
{
    return zirnoBundle().getChildFile ("Contents/x86_64-linux/ZIRNO.so");
}
} // namespace hosttest
