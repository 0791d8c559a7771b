// A host's own preset loaded as Debian 12's Ardour 7.3 loads one, through the plug-in's VST3
// interfaces: component and controller made from the module's factory and connected through the
// host's proxies, the parameters changed as the host changes them, and the preset loaded with
// the plug-in's process lock held across IComponent::setState and
// IEditController::setComponentState. That host's restartComponent takes the same lock, which is
// a plain mutex, so a restart asked for from inside the load would wait on itself for good; and
// it re-reads the parameters itself only when setComponentState reports success. The new values
// must reach it either way: right after the load, and again when the restart comes once the load
// has returned, on the host's own thread wherever the host offers a run loop.
#include "tests/host/HostedPlugin.h"
#include "tests/host/LikeArdour73.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace Steinberg;
using hosttest::LikeArdour73;
using hosttest::OnTheStack;

namespace
{
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

// A run loop that the test turns by hand, on its own thread, as the host's GUI thread turns its
// loop. The plug-in's timers are kept with a reference until they are unregistered.
struct HandTurnedRunLoop final : OnTheStack<Linux::IRunLoop>
{
    ~HandTurnedRunLoop()
    {
        for (auto* timer : timers)
            timer->release();
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler*, Linux::FileDescriptor) override { return kNotImplemented; }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler*) override { return kNotImplemented; }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* timer, Linux::TimerInterval) override
    {
        timer->addRef();
        timers.push_back (timer);
        return kResultOk;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* timer) override
    {
        const auto it = std::find (timers.begin(), timers.end(), timer);

        if (it == timers.end())
            return kInvalidArgument;

        timers.erase (it);
        timer->release();
        return kResultOk;
    }

    // Every timer registered now fires once, unless an earlier one unregisters it.
    void turn()
    {
        const auto due = timers;

        for (auto* timer : due)
            timer->addRef();

        for (auto* timer : due)
            if (std::find (timers.begin(), timers.end(), timer) != timers.end())
                timer->onTimer();

        for (auto* timer : due)
            timer->release();
    }

    std::vector<Linux::ITimerHandler*> timers;
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace

TEST (HostPresetLoad, ThePresetsValuesReachTheHostAfterTheLoadHasReturned)
{
    struct LoadCase
    {
        const char* what;
        bool runLoopOffered;
    };
    const LoadCase cases[] = {
        { "no run loop offered", false },
        { "a run loop offered on the component handler", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        HandTurnedRunLoop loop;
        LikeArdour73 host (hosttest::zirnoModule(), c.runLoopOffered ? &loop : nullptr);
        host.handler.watched = host.parameterId ("Umbral");

        MemoryStream preset;
        host.setParameter (host.handler.watched, 0.25);
        host.saveState (preset);
        host.setParameter (host.handler.watched, 0.75);

        const auto loaded = host.loadPreset (preset);
        EXPECT_EQ (host.handler.reentrantRestarts.load(), 0)
            << "restartComponent was called from inside the load, where the host holds its lock";
        EXPECT_EQ (loaded.result, kResultOk) << "setComponentState did not report that it took the state";
        EXPECT_NEAR (loaded.watchedValue, 0.25, 1.0e-4) << "the host read stale values right after the load";

        if (c.runLoopOffered)
        {
            EXPECT_FALSE (host.handler.paramValuesRestart().has_value()) << "the restart did not wait for the host's loop";
            loop.turn();
            EXPECT_TRUE (loop.timers.empty()) << "a timer stayed on the host's loop after it fired";
        }

        const auto restart = host.handler.waitForParamValuesRestart();
        ASSERT_TRUE (restart.has_value()) << "the host was never told that the parameter values changed";
        EXPECT_NEAR (restart->watchedValue, 0.25, 1.0e-4);

        if (c.runLoopOffered)
        {
            EXPECT_EQ (restart->thread, std::this_thread::get_id()) << "the restart did not come from the host's loop";
        }
    }
}
