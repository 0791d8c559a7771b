#pragma once

// A host's own objects that tests hand to the plug-in's VST3 interfaces.
#include "tests/host/Vst3Interfaces.h"

#include <vector>

namespace hosttest
{
// The SDK's interfaces have no virtual destructors: they are released, never deleted through.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

// A host's object that lives on the test's stack: it takes no other interface, and counting its
// references would only hide a fault.
template <typename Interface>
struct OnTheStack : Interface
{
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
};

// One parameter's value from the first sample of the block on.
struct ParameterValue final : OnTheStack<Steinberg::Vst::IParamValueQueue>
{
    ParameterValue (Steinberg::Vst::ParamID idIn, double valueIn) : id (idIn), value (valueIn) {}

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return 1; }
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& valueOut) override
    {
        if (index != 0)
            return Steinberg::kResultFalse;
        sampleOffset = 0;
        valueOut = value;
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue, Steinberg::int32&) override
    {
        return Steinberg::kResultFalse;
    }

    Steinberg::Vst::ParamID id;
    double value;
};

// The parameter changes a host sends with one block.
struct ParameterChanges final : OnTheStack<Steinberg::Vst::IParameterChanges>
{
    Steinberg::int32 PLUGIN_API getParameterCount() override { return (Steinberg::int32) values.size(); }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? &values[(size_t) index] : nullptr;
    }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID&, Steinberg::int32&) override
    {
        return nullptr;
    }

    std::vector<ParameterValue> values;
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

// One block of real-time processing in 32 bits, with one bus each way.
inline Steinberg::Vst::ProcessData oneBlock (Steinberg::Vst::AudioBusBuffers& input, Steinberg::Vst::AudioBusBuffers& output,
                                             int numSamples, Steinberg::Vst::IParameterChanges* changes)
{
    Steinberg::Vst::ProcessData data;
    data.processMode = Steinberg::Vst::kRealtime;
    data.symbolicSampleSize = Steinberg::Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &input;
    data.outputs = &output;
    data.inputParameterChanges = changes;
    return data;
}
} // namespace hosttest
