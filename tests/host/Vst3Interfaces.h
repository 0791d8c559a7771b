#pragma once

// The plug-in's own VST3 interfaces, below JUCE's hosting layer, for tests that talk to them as
// a host does.
#include <juce_audio_processors/juce_audio_processors.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

namespace hosttest
{
// An interface pointer the test was handed a reference to, released when it goes.
template <typename Interface>
struct Released
{
    Interface* pointer = nullptr;

    Released() = default;
    Released (const Released&) = delete;
    Released& operator= (const Released&) = delete;
    ~Released()
    {
        if (pointer != nullptr)
            pointer->release();
    }
    Interface* operator->() const { return pointer; }
};

// The IComponent behind a hosted VST3 instance (not a reference of the caller's own).
inline Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        Steinberg::Vst::IComponent* component = nullptr;
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
    } visitor;

    plugin.getExtensions (visitor);
    return visitor.component;
}
} // namespace hosttest
