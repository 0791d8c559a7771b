#pragma once

// Waiting on the message loop of a test program for what the test checks: menus, dialogs and
// windows that show, and events that arrive from a display.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace juce
{
// JUCE's own step of its message loop on Linux (test programs run no modal loops to drive it):
// dispatches one pending event, or returns false when none is waiting.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace testsupport
{
// Long enough for a sanitizer build on a loaded two-core machine. A wait ends as soon as what
// it waits for holds.
inline constexpr juce::uint32 waitDeadlineMs = 60000;

// Runs the message loop until the condition holds, or fails saying what it last saw.
inline ::testing::AssertionResult pumpUntil (const std::function<bool()>& condition, const char* awaited,
                                             const std::function<std::string()>& lastSeen)
{
    const auto end = juce::Time::getMillisecondCounter() + waitDeadlineMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return ::testing::AssertionFailure() << "waited " << waitDeadlineMs / 1000 << " s for " << awaited
                                                 << "; last seen: " << lastSeen();
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }
    return ::testing::AssertionSuccess();
}

// Delivers what is already posted, and what that posts in turn.
inline void dispatchPendingMessages()
{
    for (int idle = 0; idle < 5;)
        idle = juce::dispatchNextMessageOnSystemQueue (true) ? 0 : idle + 1;
}
}
