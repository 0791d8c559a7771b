/*
 * Drives the parameters from a thread of its own. run calls changeParameter once per round until
 * stop sets the flag and joins, and the round number alone picks both the parameter and the way it
 * is changed. rounds and gestures are atomics that the test thread reads while this thread writes
 * them.
 */
#include "tests/stress/HostAutomationThread.h"

namespace stresstest
{
namespace
{
constexpr int waysOfChanging = 3;
constexpr int valuesPerGesture = 4;
constexpr long roundsBetweenPauses = 8;
} // namespace

HostAutomationThread::HostAutomationThread (juce::AudioProcessor& p) : processor (p)
{
}

HostAutomationThread::~HostAutomationThread()
{
    stop();
}

int HostAutomationThread::roundsPerCycle() const
{
    // With 10 parameters a cycle is 30 rounds, which changes each parameter once in each of the
    // three ways.
    return processor.getParameters().size() * waysOfChanging;
}

void HostAutomationThread::start()
{
    thread = std::thread ([this] { run(); });
}

void HostAutomationThread::stop()
{
    stopRequested = true;

    if (thread.joinable())
        thread.join();
}

void HostAutomationThread::run()
{
    juce::Random random (1234);
    long round = 0;

    while (! stopRequested.load())
    {
        changeParameter (round, random);
        // Published only after the change has finished.
        rounds = ++round;

        // A host sends automation at about its block rate, not in one burst.
        if (round % roundsBetweenPauses == 0)
            juce::Thread::sleep (1);
    }
}

void HostAutomationThread::changeParameter (long round, juce::Random& random)
{
    const auto& parameters = processor.getParameters();
    auto& parameter = *parameters[static_cast<int> (round % parameters.size())];

    // With 10 parameters, rounds 0 to 9 send gestures, 10 to 19 send notifying values, 20 to 29
    // send listener-only values, and round 30 starts over.
    switch ((round / parameters.size()) % waysOfChanging)
    {
        case 0:
            parameter.beginChangeGesture();

            for (int i = 0; i < valuesPerGesture; ++i)
                parameter.setValueNotifyingHost (random.nextFloat());

            parameter.endChangeGesture();
            ++gestures;
            break;

        case 1:
            parameter.setValueNotifyingHost (random.nextFloat());
            break;

        default:
        {
            const float value = random.nextFloat();
            parameter.setValue (value);
            parameter.sendValueChangedMessageToListeners (value);
            break;
        }
    }
}
} // namespace stresstest
