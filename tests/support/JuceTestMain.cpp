// main() for test programs that use JUCE: a temporary HOME first, then JUCE's message manager
// on this thread for the whole run.
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testsupport::useTemporaryHome();
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
