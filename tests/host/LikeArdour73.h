#pragma once

// The calls that Debian 12's Ardour 7.3 makes on a VST3 plug-in, made on the plug-in's own
// interfaces: component and controller made from the module's factory and connected through the
// host's proxies, the parameters changed as the host changes them, and its own presets saved and
// loaded with the plug-in's process lock held across IComponent::setState and
// IEditController::setComponentState. That host's restartComponent takes the same lock, which is
// a plain mutex, and it re-reads the parameters itself only when setComponentState reports
// success.
#include "tests/host/HostObjects.h"
#include "tests/host/Vst3Interfaces.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace hosttest
{
using namespace Steinberg;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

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
    explicit LockingComponentHandler (Linux::IRunLoop* loopIn) : loop (loopIn) {}

    tresult PLUGIN_API queryInterface (const TUID wanted, void** obj) override
    {
        const auto asked = FUID::fromTUID (wanted);

        if (loop != nullptr && asked == Linux::IRunLoop::iid)
        {
            *obj = loop;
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

    Linux::IRunLoop* const loop;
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
    LikeArdour73 (const juce::File& pluginModule, Linux::IRunLoop* offeredRunLoop) : handler (offeredRunLoop)
    {
        if (! module.open (pluginModule.getFullPathName()))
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

        ParameterChanges changes;
        changes.values.emplace_back (id, normalised);

        std::vector<std::vector<float>> channels (4, std::vector<float> (blockSize));
        float* inputs[] = { channels[0].data(), channels[1].data() };
        float* outputs[] = { channels[2].data(), channels[3].data() };
        Vst::AudioBusBuffers inputBus, outputBus;
        inputBus.numChannels = outputBus.numChannels = 2;
        inputBus.channelBuffers32 = inputs;
        outputBus.channelBuffers32 = outputs;

        auto data = oneBlock (inputBus, outputBus, blockSize, &changes);

        if (processor->process (data) != kResultOk)
            throw std::runtime_error ("process() failed");
    }

    // Every parameter's id, in the controller's order.
    std::vector<Vst::ParamID> parameterIds()
    {
        std::vector<Vst::ParamID> ids;

        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};
            controller->getParameterInfo (i, info);
            ids.push_back (info.id);
        }

        return ids;
    }

    // A parameter's value as the host reads it from the controller.
    double parameterValue (Vst::ParamID id) { return controller->getParamNormalized (id); }

    // Saving one of the host's own presets keeps the component's state.
    void saveState (IBStream& preset) { component->getState (&preset); }

    struct Loaded
    {
        tresult result;
        double watchedValue; // as the host reads it right after, when it does
    };

    // Loading one: setState and setComponentState under the process lock, then, when the
    // controller reports success, every parameter read again.
    Loaded loadPreset (IBStream& preset)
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
} // namespace hosttest
