// Cost of processBlock per sample frame at 48 kHz with 512-sample blocks, for every character
// and emphasis with the analog stage on and off, and for a mono buffer.
#include "processor/ParameterIds.h"
#include "processor/ZirnoProcessor.h"
#include "tests/support/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int blockSize = 512;

void setPlain (ZirnoProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void processBlockCost (benchmark::State& state, int numChannels)
{
    namespace id = ParameterIds;
    ZirnoProcessor processor;
    const std::pair<const char*, float> values[] = {
        { id::thresh, -10.0f }, { id::attack, 0.45f }, { id::ratio, 0.5f }, { id::release, 0.35f },
        { id::curva, 1.0f }, { id::empuje, static_cast<float> (state.range (1)) },
        { id::tipo, static_cast<float> (state.range (0)) }, { id::link, 100.0f }, { id::mix, 100.0f },
        { id::out, 0.0f }, { id::trim, 0.0f }, { id::autogain, 1.0f },
        { id::analog, static_cast<float> (state.range (2)) }, { id::bypass, 0.0f }
    };

    for (const auto& [parameterId, value] : values)
        setPlain (processor, parameterId, value);

    processor.prepareToPlay (48000.0, blockSize);

    // A second of a compressed signal, processed block after block.
    juce::AudioBuffer<float> source (numChannels, 48000);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < 48000; ++i)
            source.setSample (ch, i, 0.8f * std::sin (0.0576f * static_cast<float> (i) + static_cast<float> (ch))
                                         * (0.5f + 0.5f * std::sin (0.0002f * static_cast<float> (i))));

    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int ch = 0; ch < numChannels; ++ch)
            block.copyFrom (ch, 0, source, ch, position, blockSize);
        position = (position + blockSize) % (48000 - blockSize);
        state.ResumeTiming();

        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["ns_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void stereoCost (benchmark::State& state) { processBlockCost (state, 2); }
void monoCost (benchmark::State& state) { processBlockCost (state, 1); }
} // namespace

// Arguments: tipo (0 Moderno, 1 Vintage, 2 Punch), empuje (0 Normal, 1 Medio, 2 Fuerte), analog.
BENCHMARK (stereoCost)->ArgNames ({ "tipo", "empuje", "analog" })->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2 }, { 0, 1 } });
BENCHMARK (monoCost)->ArgNames ({ "tipo", "empuje", "analog" })->Args ({ 1, 1, 1 });

int main (int argc, char** argv)
{
    testsupport::useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
