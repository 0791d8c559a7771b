// Cost of processBlock per sample frame at 48 kHz with 512-sample blocks, for every character
// and emphasis with the analog stage on and off, and for a mono buffer; beside it the same
// settings through the plain per-sample implementation that the tests hold the processor to,
// so that the speed-up shows in one run (compare the ns_per_frame of processor/... and
// reference/... with the same arguments).
#include "processor/ParameterIds.h"
#include "processor/ZirnoProcessor.h"
#include "tests/reference/ReferenceCompressor.h"
#include "tests/support/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int blockSize = 512;
constexpr int sourceLength = 48000;

void setPlain (ZirnoProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void setParameters (ZirnoProcessor& processor, const benchmark::State& state)
{
    namespace id = ParameterIds;
    const std::pair<const char*, float> values[] = {
        { id::thresh, -10.0f }, { id::attack, 0.45f }, { id::ratio, 0.5f }, { id::release, 0.35f },
        { id::curva, 1.0f }, { id::empuje, static_cast<float> (state.range (1)) },
        { id::tipo, static_cast<float> (state.range (0)) }, { id::link, 100.0f }, { id::mix, 100.0f },
        { id::out, 0.0f }, { id::trim, 0.0f }, { id::autogain, 1.0f },
        { id::analog, static_cast<float> (state.range (2)) }, { id::bypass, 0.0f }
    };

    for (const auto& [parameterId, value] : values)
        setPlain (processor, parameterId, value);
}

// A second of a compressed signal.
juce::AudioBuffer<float> makeSource (int numChannels)
{
    juce::AudioBuffer<float> source (numChannels, sourceLength);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < sourceLength; ++i)
            source.setSample (ch, i, 0.8f * std::sin (0.0576f * static_cast<float> (i) + static_cast<float> (ch))
                                         * (0.5f + 0.5f * std::sin (0.0002f * static_cast<float> (i))));

    return source;
}

// Block after block of the source through process. Copying a block in costs a few
// nanoseconds per block, next to nothing beside processing it; it is timed with it rather
// than paused around, since pausing the timer costs more than a block.
template <typename Process>
void timeBlocks (benchmark::State& state, int numChannels, Process&& process)
{
    const auto source = makeSource (numChannels);
    juce::AudioBuffer<float> block (numChannels, blockSize);
    int position = 0;

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            block.copyFrom (ch, 0, source, ch, position, blockSize);

        position = (position + blockSize) % (sourceLength - blockSize);
        process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["ns_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void processorCost (benchmark::State& state, int numChannels)
{
    ZirnoProcessor processor;
    setParameters (processor, state);
    processor.prepareToPlay (48000.0, blockSize);
    juce::MidiBuffer midi;
    timeBlocks (state, numChannels, [&] (juce::AudioBuffer<float>& block) { processor.processBlock (block, midi); });
}

void referenceCost (benchmark::State& state)
{
    ZirnoProcessor parameters;
    setParameters (parameters, state);
    ReferenceCompressor reference (parameters.apvts);
    reference.prepare (48000.0);
    timeBlocks (state, 2, [&] (juce::AudioBuffer<float>& block) { reference.process (block); });
}

void processor (benchmark::State& state) { processorCost (state, 2); }
void processorMono (benchmark::State& state) { processorCost (state, 1); }
void reference (benchmark::State& state) { referenceCost (state); }
} // namespace

// Arguments: tipo (0 Moderno, 1 Vintage, 2 Punch), empuje (0 Normal, 1 Medio, 2 Fuerte), analog.
BENCHMARK (processor)->ArgNames ({ "tipo", "empuje", "analog" })->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2 }, { 0, 1 } });
BENCHMARK (reference)->ArgNames ({ "tipo", "empuje", "analog" })->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2 }, { 0, 1 } });
BENCHMARK (processorMono)->ArgNames ({ "tipo", "empuje", "analog" })->Args ({ 1, 1, 1 });

int main (int argc, char** argv)
{
    testsupport::useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
