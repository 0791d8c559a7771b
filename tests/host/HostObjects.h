/*
 * Host-side VST3 objects that tests hand to the plug-in by pointer: a block's parameter changes
 * built from one-point queues, an in-memory byte stream that also reports and sets its size, and a
 * builder for one block of ProcessData. None of them counts references, since addRef and release
 * always return 1 and nothing frees itself, so each object must outlive every call the plug-in
 * makes with it. A ParameterChanges must not gain values while the plug-in holds queue pointers,
 * because getParameterData hands out addresses into its vector.
 */
#pragma once

// A host's own objects that tests hand to the plug-in's VST3 interfaces.
#include "tests/host/Vst3Interfaces.h"

#include <algorithm>
#include <cstddef>
#include <utility>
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
    // Clears obj and refuses every interface, even the one the object implements, so the plug-in
    // can only use the pointer it was handed.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    // A fixed 1 means no release ever reaches zero; the object's lifetime is the test's scope.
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
        // Only point 0 exists, at sample offset 0, so the value holds from the block's start; any
        // other index gives kResultFalse.
        if (index != 0)
            return Steinberg::kResultFalse;
        sampleOffset = 0;
        valueOut = value;
        return Steinberg::kResultTrue;
    }
    // The queue is read-only: the plug-in cannot add points to a change the host sent.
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
        // Any out-of-range index, negative ones included, gives nullptr rather than touching the
        // vector.
        return index >= 0 && index < getParameterCount() ? &values[(size_t) index] : nullptr;
    }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID&, Steinberg::int32&) override
    {
        // The input list is read-only, so the plug-in cannot add queues to it.
        return nullptr;
    }

    std::vector<ParameterValue> values;
};

// A host's stream over bytes in memory that reports its size, as the streams through which
// Debian 12's Ardour hands states over and takes them.
struct SizedStream final : Steinberg::IBStream, Steinberg::ISizeableStream
{
    SizedStream() = default;
    explicit SizedStream (std::vector<char> bytesIn) : bytes (std::move (bytesIn)) {}

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID wanted, void** obj) override
    {
        const auto asked = Steinberg::FUID::fromTUID (wanted);

        // FUnknown is answered with the IBStream base, so the plug-in always gets the same pointer
        // for it and the ambiguity between the two bases' FUnknown never arises.
        if (asked == Steinberg::IBStream::iid || asked == Steinberg::FUnknown::iid)
            *obj = static_cast<Steinberg::IBStream*> (this);
        else if (asked == Steinberg::ISizeableStream::iid)
            *obj = static_cast<Steinberg::ISizeableStream*> (this);
        else
            *obj = nullptr;

        return *obj != nullptr ? Steinberg::kResultOk : Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        // Reads at most what remains. For example, with 10 bytes at position 7 and a request for
        // 8, count is 3, position becomes 10 and numBytesRead is 3; a negative request reads 0. A
        // short read still returns kResultOk.
        const auto count = std::clamp<Steinberg::int64> (numBytes, 0, (Steinberg::int64) bytes.size() - position);
        std::copy_n (bytes.data() + position, count, static_cast<char*> (buffer));
        position += count;

        if (numBytesRead != nullptr)
            *numBytesRead = (Steinberg::int32) count;

        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return Steinberg::kInvalidArgument;

        // Writing past the end grows the buffer, while writing inside it overwrites without
        // shrinking. For example, a size of 10 at position 8 with 5 bytes written gives a size of
        // 13.
        bytes.resize (std::max (bytes.size(), (std::size_t) (position + numBytes)));
        std::copy_n (static_cast<const char*> (buffer), numBytes, bytes.data() + position);
        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 offset, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        // kIBSeekSet counts from 0, kIBSeekCur from position, and any other mode from the end.
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (Steinberg::int64) bytes.size();

        // The position may land exactly at the end but never before 0 or beyond it; a refused seek
        // leaves position as it was.
        if (base + offset < 0 || base + offset > (Steinberg::int64) bytes.size())
            return Steinberg::kResultFalse;

        position = base + offset;

        if (result != nullptr)
            *result = position;

        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* result) override
    {
        if (result != nullptr)
            *result = position;

        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override
    {
        size = (Steinberg::int64) bytes.size();
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override
    {
        if (size < 0)
            return Steinberg::kInvalidArgument;

        bytes.resize ((std::size_t) size);
        // Shrinking pulls position back to the new end, so later reads and writes start inside or
        // at the end of bytes.
        position = std::min (position, size);
        return Steinberg::kResultOk;
    }

    std::vector<char> bytes;
    Steinberg::int64 position = 0;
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
    // The bus buffers are taken by address, so they must stay alive until process returns; changes
    // may be null for a block without parameter changes.
    data.inputs = &input;
    data.outputs = &output;
    data.inputParameterChanges = changes;
    return data;
}
} // namespace hosttest
