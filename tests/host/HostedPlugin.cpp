#include "tests/host/HostedPlugin.h"

#include "tests/support/MessageLoopWaits.h"

#include <gtest/gtest.h>

#include <string>

namespace hosttest
{
namespace
{
// Hears the display update that the host makes of every restart the plug-in asks for.
struct RestartListener final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        heard = heard || details.parameterInfoChanged;
    }

    bool heard = false;
};
} // namespace

juce::PluginDescription describeZirno()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, zirnoBundle().getFullPathName());

    if (found.size() != 1)
    {
        ADD_FAILURE() << "expected one plug-in in " << zirnoBundle().getFullPathName() << ", found " << found.size();
        return {};
    }

    return *found[0];
}

std::unique_ptr<juce::AudioPluginInstance> loadZirno (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (describeZirno(), sampleRate, blockSize, error);

    if (instance == nullptr)
        throw std::runtime_error ("cannot load the plug-in: " + error.toStdString());

    // Creating the instance hands the controller the component's state, and once that call has
    // returned the plug-in tells the host that every parameter may have changed: the host reads
    // them all again and tells their listeners. A test starts once that is done, so that what it
    // then watches is its own doing.
    RestartListener listener;
    instance->addListener (&listener);
    const auto heard = testsupport::pumpUntil ([&] { return listener.heard; }, "the restart that follows the creation",
                                               [] { return std::string ("no restart"); });
    instance->removeListener (&listener);

    if (! heard)
        throw std::runtime_error (heard.message());

    return instance;
}

const std::vector<std::pair<const char*, float>>& plainCompressorSettings()
{
    static const std::vector<std::pair<const char*, float>> settings {
        { "Umbral", 0.5f }, { "Ratio", 0.5f }, { "Tipo", 0.0f }, { "Ganancia automatica", 0.0f }, { "Analogico", 0.0f },
        { "Mezcla", 1.0f }, { "Salida", 0.5f }, { "Trim", 0.5f }, { "Bypass", 0.0f },
    };
    return settings;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}
} // namespace hosttest
