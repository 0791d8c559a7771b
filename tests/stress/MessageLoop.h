#pragma once

// The test program's main thread is JUCE's message thread. Modal loops are switched off in
// this build, so instead of MessageManager::runDispatchLoopUntil the tests dispatch what is
// pending themselves, as JUCE's own Linux plug-in wrappers do for a host-driven event loop.
namespace stresstest
{
// Runs every message, timer callback and async update pending now, then returns.
void dispatchPendingMessages();

// Dispatches messages for about the given time.
void runMessageLoopFor (int milliseconds);
} // namespace stresstest
