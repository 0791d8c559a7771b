#pragma once

#include <juce_core/juce_core.h>

// The texts hosts and the editor show for the float parameters. Numbers use "." as the decimal
// point whatever the user's locale; the maximum length is ignored: texts are never shortened.

// Fixed-point text with the given decimals and "." as the decimal point, in every locale.
juce::String fixedPointText (double value, int decimals);

juce::String decibelText (float value, int maximumLength);
juce::String attackText (float position, int maximumLength);
juce::String ratioText (float position, int maximumLength);
juce::String releaseText (float position, int maximumLength);
juce::String percentText (float value, int maximumLength);
