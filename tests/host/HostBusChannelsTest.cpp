// The plug-in's audio as a host drives its IAudioProcessor directly: buses switched on, a layout
// agreed with setBusArrangements, then process() with buses of the host's own channel counts.
// Some hosts hand over buses wider than the layout they agreed: Ardour 7.3 does so on a mono
// track with Strict I/O (mono agreed, two channels per bus, the second input silent). What the
// layout has must sound on the first channels and every extra output channel must be silence;
// buses too narrow for the layout, or with a null channel, give silence and nothing worse.
#include "tests/host/HostObjects.h"
#include "tests/host/HostedPlugin.h"
#include "tests/host/Vst3Interfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Steinberg;
using hosttest::ParameterChanges;
using hosttest::Released;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr int numBlocks = 100;
constexpr int length = blockSize * numBlocks;

// The plain compressor's settings, as the host sends them with the first block.
ParameterChanges plainCompressor (juce::AudioPluginInstance& plugin)
{
    ParameterChanges changes;

    for (const auto& [name, value] : hosttest::plainCompressorSettings())
    {
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (hosttest::findParameter (plugin, name));

        if (parameter == nullptr)
            ADD_FAILURE() << "no hosted parameter " << name;
        else
            changes.values.emplace_back ((Vst::ParamID) parameter->getParameterID().getLargeIntValue(), value);
    }

    return changes;
}

// A voice-like signal: a 150 Hz buzz with falling harmonics, in syllables four times a second,
// peaking near -2 dBFS.
std::vector<float> voice()
{
    std::vector<float> samples ((size_t) length);
    const auto twoPi = juce::MathConstants<double>::twoPi;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto t = (double) i / rate;
        double buzz = 0.0;

        for (int harmonic = 1; harmonic <= 8; ++harmonic)
            buzz += std::sin (twoPi * 150.0 * harmonic * t + 0.3 * std::sin (twoPi * 5.0 * t)) / harmonic;

        const auto syllables = 0.5 - 0.5 * std::cos (twoPi * 4.0 * t);
        samples[i] = (float) (0.3 * syllables * buzz);
    }

    return samples;
}

enum class Expected
{
    theLayoutsChannels,  // the processed voice on the layout's channels, silence on the others
    silence,             // every output channel that can be written is all zeros
};

struct BusCase
{
    const char* name;
    Vst::SpeakerArrangement agreed;
    int hostChannels;         // on each bus, whatever was agreed
    float outputPrefill;      // what the host leaves in its output buffers before process()
    int nullInputChannel;     // -1 for none
    int nullOutputChannel;    // -1 for none
    Expected expected;
};

// What came out of each host output channel (empty for a null one).
using Output = std::vector<std::vector<float>>;

// Drives the plug-in as the host of the case does and returns what it wrote. The voice goes into
// the layout's channels; any further input channel is silent.
Output processAsHost (const BusCase& c, const std::vector<float>& input)
{
    auto plugin = hosttest::loadZirno (rate, blockSize);
    auto* component = hosttest::componentOf (*plugin);

    if (component == nullptr)
        throw std::runtime_error ("the hosted plug-in has no IComponent");

    Released<Vst::IAudioProcessor> processor;
    if (component->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor.pointer)) != kResultOk)
        throw std::runtime_error ("the component is no IAudioProcessor");

    EXPECT_EQ (component->activateBus (Vst::kAudio, Vst::kInput, 0, true), kResultTrue);
    EXPECT_EQ (component->activateBus (Vst::kAudio, Vst::kOutput, 0, true), kResultTrue);

    auto in = c.agreed, out = c.agreed;
    EXPECT_EQ (processor->setBusArrangements (&in, 1, &out, 1), kResultTrue) << "the agreed layout was refused";

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, rate };
    EXPECT_EQ (processor->setupProcessing (setup), kResultTrue);
    EXPECT_EQ (component->setActive (true), kResultTrue);
    processor->setProcessing (true);

    const auto layoutChannels = Vst::SpeakerArr::getChannelCount (c.agreed);
    std::vector<std::vector<float>> inputs ((size_t) c.hostChannels, std::vector<float> (blockSize));
    Output outputs ((size_t) c.hostChannels, std::vector<float> ((size_t) length));
    std::vector<float*> inputPointers, outputPointers;

    for (int ch = 0; ch < c.hostChannels; ++ch)
    {
        inputPointers.push_back (ch == c.nullInputChannel ? nullptr : inputs[(size_t) ch].data());
        outputPointers.push_back (ch == c.nullOutputChannel ? nullptr : outputs[(size_t) ch].data());
    }

    auto parameters = plainCompressor (*plugin);

    for (int block = 0; block < numBlocks; ++block)
    {
        const auto start = (size_t) (block * blockSize);

        for (int ch = 0; ch < c.hostChannels; ++ch)
        {
            for (size_t i = 0; i < (size_t) blockSize; ++i)
                inputs[(size_t) ch][i] = ch < layoutChannels ? input[start + i] : 0.0f;

            std::fill_n (outputs[(size_t) ch].begin() + (std::ptrdiff_t) start, blockSize, c.outputPrefill);
            if (outputPointers[(size_t) ch] != nullptr)
                outputPointers[(size_t) ch] = outputs[(size_t) ch].data() + start;
        }

        Vst::AudioBusBuffers inputBus, outputBus;
        inputBus.numChannels = outputBus.numChannels = c.hostChannels;
        inputBus.channelBuffers32 = inputPointers.data();
        outputBus.channelBuffers32 = outputPointers.data();

        auto data = hosttest::oneBlock (inputBus, outputBus, blockSize, block == 0 ? &parameters : nullptr);
        EXPECT_EQ (processor->process (data), kResultTrue);
    }

    processor->setProcessing (false);
    component->setActive (false);

    if (c.nullOutputChannel >= 0)
        outputs[(size_t) c.nullOutputChannel].clear();

    return outputs;
}

double rmsDb (const std::vector<float>& samples, size_t from)
{
    double sum = 0.0;
    for (auto i = from; i < samples.size(); ++i)
        sum += (double) samples[i] * (double) samples[i];
    return juce::Decibels::gainToDecibels (std::sqrt (sum / (double) (samples.size() - from)), -400.0);
}

size_t firstNonZero (const std::vector<float>& samples)
{
    return (size_t) (std::find_if (samples.begin(), samples.end(), [] (float s) { return s != 0.0f; }) - samples.begin());
}

float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));
    return largest;
}

const auto mono = Vst::SpeakerArr::kMono;
const auto stereo = Vst::SpeakerArr::kStereo;
constexpr float garbage = 0.7f;

const BusCase busCases[] = {
    { "mono agreed, buses of one channel", mono, 1, 0.0f, -1, -1, Expected::theLayoutsChannels },
    { "mono agreed, buses of two channels, the second input silent", mono, 2, 0.0f, -1, -1, Expected::theLayoutsChannels },
    { "the same, with garbage left in the host's second output", mono, 2, garbage, -1, -1, Expected::theLayoutsChannels },
    { "stereo agreed, buses of two channels", stereo, 2, 0.0f, -1, -1, Expected::theLayoutsChannels },
    { "stereo agreed, buses of one channel", stereo, 1, garbage, -1, -1, Expected::silence },
    { "mono agreed, a null input channel", mono, 1, garbage, 0, -1, Expected::silence },
    { "stereo agreed, a null output channel", stereo, 2, garbage, -1, 1, Expected::silence },
};
} // namespace

TEST (HostBusChannels, WhatTheLayoutHasSoundsOnTheFirstChannelsAndTheRestIsSilence)
{
    const auto input = voice();

    // The voice compressed on one channel, as a host that keeps to the layout gets it.
    const auto reference = processAsHost (busCases[0], input)[0];
    const auto settled = (size_t) rate / 4;
    EXPECT_LT (rmsDb (reference, settled), rmsDb (input, settled) - 3.0) << "the reference is not compressed";
    EXPECT_GT (rmsDb (reference, settled), rmsDb (input, settled) - 30.0) << "the reference is (nearly) silent";

    for (const auto& c : busCases)
    {
        SCOPED_TRACE (c.name);
        const auto output = processAsHost (c, input);
        const auto layoutChannels = c.expected == Expected::silence ? 0 : Vst::SpeakerArr::getChannelCount (c.agreed);

        for (int ch = 0; ch < c.hostChannels; ++ch)
        {
            const auto& channel = output[(size_t) ch];

            if (channel.empty())
                continue;

            if (ch < layoutChannels)
                EXPECT_LE (largestDifference (channel, reference), 1.0e-6f) << "output channel " << ch << " is not the reference";
            else
                EXPECT_EQ (firstNonZero (channel), channel.size()) << "output channel " << ch << " is not silent";
        }
    }
}
