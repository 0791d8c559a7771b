#include "tests/stress/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's Linux event loop: dispatches one pending event, or returns false when none is waiting
// (returnIfNoPendingMessages). Message thread only. Defined in juce_events, not in its headers.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace stresstest
{
void dispatchPendingMessages()
{
    JUCE_ASSERT_MESSAGE_THREAD

    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);

    do
    {
        dispatchPendingMessages();
        juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounter() < end);
}
} // namespace stresstest
