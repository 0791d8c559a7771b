#pragma once

#include <juce_core/juce_core.h>

// Numbers in text that comes from outside the process: state blocks from hosts, preset files
// and settings files. They read the grammar that JUCE's String::getDoubleValue and getIntValue
// read, so every number this system writes reads as the float that was written, and damaged text
// means what it meant to JUCE. But they are defined for any text: JUCE's number reader adds up
// the digits of an exponent in an int with no limit, and its whole-number reader (the C
// library's atoi) is undefined beyond the range of int. (A double is read exactly from its text;
// JUCE's reader keeps only 18 digits, so it may miss the last bits of a small one.)

// A number: optional whitespace, an optional sign, then decimal digits with at most one ".",
// and an optional exponent ("e" or "E", an optional sign, digits). "nan" and "inf" after the
// sign, in any case, read as such. Whatever follows is ignored, and text with no digits reads
// as 0. A magnitude beyond a double's range reads as infinity with its sign, one below it as
// zero. A zero has no sign.
double readNumber (const juce::String& text);

// A whole number: optional whitespace, an optional sign, then decimal digits; whatever follows
// is ignored, and text with no digits reads as 0. Beyond the range of int it reads as the nearer
// end of that range.
int readWholeNumber (const juce::String& text);
