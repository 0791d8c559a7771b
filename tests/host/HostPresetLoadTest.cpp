// A host's own preset loaded as Debian 12's Ardour 7.3 loads one, through the plug-in's VST3
// interfaces: component and controller made from the module's factory and connected through the
// host's proxies, the parameters changed as the host changes them, and the preset loaded with
// the plug-in's process lock held across IComponent::setState and
// IEditController::setComponentState. That host's restartComponent takes the same lock, which is
// a plain mutex, so a restart asked for from inside the load would wait on itself for good; and
// it re-reads the parameters itself only when setComponentState reports success. The new values
// must reach it either way: right after the load, and again when the restart comes once the load
// has returned, on the host's own thread wherever the host offers a run loop.
#include "tests/host/HostObjects.h"
#include "tests/host/HostedPlugin.h"
#include "tests/host/Vst3Interfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

using namespace Steinberg;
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

// What the host was told by one restartComponent, and what it then read of the watched parameter.
struct Restart
{
    int32 flags = 0;
    std::thread::id thread;
    double watchedValue = -1.0;
};

// Ardour 7.3's component handler: restartComponent takes the plug-in's process lock, a
// non-recursive mutex, and then re-reads the parameters. A call made on the thread that already
// holds the lock is recorded instead of waiting on itself for good. It offers the run loop, if
// any, as Ardour does once an editor has been opened.
struct LockingComponentHandler final : Vst::IComponentHandler
{
    explicit LockingComponentHandler (HandTurnedRunLoop* loopIn) : loop (loopIn) {}

    tresult PLUGIN_API queryInterface (const TUID wanted, void** obj) override
    {
        const auto asked = FUID::fromTUID (wanted);

        if (loop != nullptr && asked == Linux::IRunLoop::iid)
        {
            *obj = static_cast<Linux::IRunLoop*> (loop);
            return kResultOk;
        }

        if (asked == Vst::IComponentHandler::iid || asked == FUnknown::iid)
        {
            *obj = static_cast<Vst::IComponentHandler*> (this);
            return kResultOk;
        }

        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }

    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        if (lockHolder.load() == std::this_thread::get_id())
        {
            ++reentrantRestarts;
            return kResultFalse;
        }

        const std::lock_guard<std::mutex> lock (processLock);
        const std::lock_guard<std::mutex> recording (recordLock);
        restarts.push_back ({ flags, std::this_thread::get_id(), controller->getParamNormalized (watched) });
        restarted.notify_all();
        return kResultOk;
    }

    // Loading a preset: the process lock is held across setState and setComponentState.
    template <typename Load>
    auto underTheProcessLock (Load&& load)
    {
        const std::lock_guard<std::mutex> lock (processLock);
        lockHolder = std::this_thread::get_id();
        const auto result = load();
        lockHolder = std::thread::id();
        return result;
    }

    std::optional<Restart> paramValuesRestart()
    {
        const std::lock_guard<std::mutex> recording (recordLock);
        return firstParamValuesRestart();
    }

    std::optional<Restart> waitForParamValuesRestart()
    {
        std::unique_lock<std::mutex> recording (recordLock);
        restarted.wait_for (recording, std::chrono::seconds (60), [this] { return firstParamValuesRestart().has_value(); });
        return firstParamValuesRestart();
    }

    HandTurnedRunLoop* const loop;
    Vst::IEditController* controller = nullptr;
    Vst::ParamID watched = 0;
    std::atomic<int> reentrantRestarts { 0 };

private:
    std::mutex processLock;
    std::atomic<std::thread::id> lockHolder {};
    std::mutex recordLock;
    std::condition_variable restarted;
    std::vector<Restart> restarts;

    std::optional<Restart> firstParamValuesRestart() const
    {
        for (const auto& restart : restarts)
            if ((restart.flags & Vst::kParamValuesChanged) != 0)
                return restart;

        return std::nullopt;
    }
};

// The host's go-between for the messages of component and controller: neither side is handed
// the other, as in Ardour.
struct ConnectionProxy final : OnTheStack<Vst::IConnectionPoint>
{
    explicit ConnectionProxy (Vst::IConnectionPoint* sourceIn) : source (sourceIn) {}

    tresult PLUGIN_API connect (Vst::IConnectionPoint* other) override
    {
        destination = other;
        return source->connect (this);
    }
    tresult PLUGIN_API disconnect (Vst::IConnectionPoint*) override
    {
        const auto result = source->disconnect (this);
        destination = nullptr;
        return result;
    }
    tresult PLUGIN_API notify (Vst::IMessage* message) override
    {
        return destination != nullptr ? destination->notify (message) : kResultFalse;
    }

    Vst::IConnectionPoint* source;
    Vst::IConnectionPoint* destination = nullptr;
};

// A message between component and controller, with the integer attributes that the plug-in's
// two halves send each other; made by the host, released by the plug-in.
struct HostMessage final : Vst::IMessage
{
    struct Attributes final : OnTheStack<Vst::IAttributeList>
    {
        tresult PLUGIN_API setInt (AttrID id, int64 value) override
        {
            ints[id] = value;
            return kResultOk;
        }
        tresult PLUGIN_API getInt (AttrID id, int64& value) override
        {
            const auto it = ints.find (id);

            if (it == ints.end())
                return kResultFalse;

            value = it->second;
            return kResultOk;
        }
        tresult PLUGIN_API setFloat (AttrID, double) override { return kNotImplemented; }
        tresult PLUGIN_API getFloat (AttrID, double&) override { return kNotImplemented; }
        tresult PLUGIN_API setString (AttrID, const Vst::TChar*) override { return kNotImplemented; }
        tresult PLUGIN_API getString (AttrID, Vst::TChar*, uint32) override { return kNotImplemented; }
        tresult PLUGIN_API setBinary (AttrID, const void*, uint32) override { return kNotImplemented; }
        tresult PLUGIN_API getBinary (AttrID, const void*&, uint32&) override { return kNotImplemented; }

        std::map<std::string, int64> ints;
    };

    tresult PLUGIN_API queryInterface (const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++references; }
    uint32 PLUGIN_API release() override
    {
        const auto left = --references;

        if (left == 0)
            delete this;

        return left;
    }

    FIDString PLUGIN_API getMessageID() override { return id.c_str(); }
    void PLUGIN_API setMessageID (FIDString newId) override { id = newId != nullptr ? newId : ""; }
    Vst::IAttributeList* PLUGIN_API getAttributes() override { return &attributes; }

    std::atomic<uint32> references { 1 };
    std::string id;
    Attributes attributes;
};

// The host's application context: it makes messages, and nothing else.
struct HostApplication final : OnTheStack<Vst::IHostApplication>
{
    tresult PLUGIN_API queryInterface (const TUID wanted, void** obj) override
    {
        const auto asked = FUID::fromTUID (wanted);

        if (asked == Vst::IHostApplication::iid || asked == FUnknown::iid)
        {
            *obj = static_cast<Vst::IHostApplication*> (this);
            return kResultOk;
        }

        *obj = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        juce::String ("Ardour").copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (name), sizeof (Vst::String128));
        return kResultOk;
    }

    tresult PLUGIN_API createInstance (TUID cid, TUID interfaceId, void** obj) override
    {
        if (FUID::fromTUID (cid) == Vst::IMessage::iid && FUID::fromTUID (interfaceId) == Vst::IMessage::iid)
        {
            *obj = static_cast<Vst::IMessage*> (new HostMessage());
            return kResultOk;
        }

        *obj = nullptr;
        return kNoInterface;
    }
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

template <typename Interface>
Interface* queried (FUnknown* object)
{
    Interface* result = nullptr;

    if (object == nullptr || object->queryInterface (Interface::iid, reinterpret_cast<void**> (&result)) != kResultOk)
        throw std::runtime_error ("the plug-in's object is no " + std::string (typeid (Interface).name()));

    return result;
}

// The calls that Ardour 7.3 makes on the plug-in, from the test's thread as from its GUI thread.
class LikeArdour73
{
public:
    explicit LikeArdour73 (HandTurnedRunLoop* offeredRunLoop) : handler (offeredRunLoop)
    {
        if (! module.open (hosttest::zirnoModule().getFullPathName()))
            throw std::runtime_error ("cannot open the plug-in's module");

        using ModuleEntry = bool (*) (void*);
        using GetFactory = IPluginFactory* (PLUGIN_API*) ();
        auto entry = reinterpret_cast<ModuleEntry> (module.getFunction ("ModuleEntry"));
        auto getFactory = reinterpret_cast<GetFactory> (module.getFunction ("GetPluginFactory"));

        if (entry == nullptr || getFactory == nullptr || ! entry (module.getNativeHandle()))
            throw std::runtime_error ("the plug-in's module did not start");

        factory = getFactory();

        for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
        {
            PClassInfo info {};

            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
        }

        if (component == nullptr || component->initialize (&hostApplication) != kResultOk)
            throw std::runtime_error ("no component");

        TUID controllerClass {};
        component->getControllerClassId (controllerClass);
        factory->createInstance (controllerClass, Vst::IEditController::iid, reinterpret_cast<void**> (&controller));

        if (controller == nullptr || controller->initialize (&hostApplication) != kResultOk)
            throw std::runtime_error ("no controller");

        componentProxy.emplace (componentConnection = queried<Vst::IConnectionPoint> (component));
        controllerProxy.emplace (controllerConnection = queried<Vst::IConnectionPoint> (controller));
        componentProxy->connect (controllerConnection);
        controllerProxy->connect (componentConnection);

        handler.controller = controller;
        controller->setComponentHandler (&handler);

        processor = queried<Vst::IAudioProcessor> (component);
        component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 48000.0 };
        processor->setupProcessing (setup);
        component->setActive (true);
        processor->setProcessing (true);
    }

    ~LikeArdour73()
    {
        processor->setProcessing (false);
        component->setActive (false);
        componentProxy->disconnect (controllerConnection);
        controllerProxy->disconnect (componentConnection);
        controller->setComponentHandler (nullptr);
        controller->terminate();
        component->terminate();

        for (FUnknown* object : std::initializer_list<FUnknown*> { processor, componentConnection, controllerConnection,
                                                                    controller, component, factory })
            object->release();

        if (auto exit = reinterpret_cast<bool (*)()> (module.getFunction ("ModuleExit")))
            exit();
    }

    Vst::ParamID parameterId (const juce::String& title)
    {
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};
            controller->getParameterInfo (i, info);

            if (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title))) == title)
                return info.id;
        }

        throw std::runtime_error ("no parameter " + title.toStdString());
    }

    // As a knob in the host's window or its automation moves it: the controller is told, and the
    // processor gets the change with the next block.
    void setParameter (Vst::ParamID id, double normalised)
    {
        controller->setParamNormalized (id, normalised);

        hosttest::ParameterChanges changes;
        changes.values.emplace_back (id, normalised);

        std::vector<std::vector<float>> channels (4, std::vector<float> (blockSize));
        float* inputs[] = { channels[0].data(), channels[1].data() };
        float* outputs[] = { channels[2].data(), channels[3].data() };
        Vst::AudioBusBuffers inputBus, outputBus;
        inputBus.numChannels = outputBus.numChannels = 2;
        inputBus.channelBuffers32 = inputs;
        outputBus.channelBuffers32 = outputs;

        auto data = hosttest::oneBlock (inputBus, outputBus, blockSize, &changes);

        if (processor->process (data) != kResultOk)
            throw std::runtime_error ("process() failed");
    }

    // Saving one of the host's own presets keeps the component's state.
    void saveState (MemoryStream& preset) { component->getState (&preset); }

    struct Loaded
    {
        tresult result;
        double watchedValue; // as the host reads it right after, when it does
    };

    // Loading one: setState and setComponentState under the process lock, then, when the
    // controller reports success, every parameter read again.
    Loaded loadPreset (MemoryStream& preset)
    {
        const auto result = handler.underTheProcessLock ([&]
        {
            preset.seek (0, IBStream::kIBSeekSet, nullptr);
            component->setState (&preset);
            preset.seek (0, IBStream::kIBSeekSet, nullptr);
            return controller->setComponentState (&preset);
        });

        return { result, result == kResultOk ? controller->getParamNormalized (handler.watched) : -1.0 };
    }

    LockingComponentHandler handler;

private:
    static constexpr int blockSize = 64;

    juce::DynamicLibrary module;
    HostApplication hostApplication;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IConnectionPoint* componentConnection = nullptr;
    Vst::IConnectionPoint* controllerConnection = nullptr;
    std::optional<ConnectionProxy> componentProxy, controllerProxy;
};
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
        LikeArdour73 host (c.runLoopOffered ? &loop : nullptr);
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
