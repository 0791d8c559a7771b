#pragma once

#include "processor/ChannelDetector.h"
#include "processor/CompressorSettings.h"
#include "processor/DcBlocker.h"
#include "processor/HistoryRing.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class PresetManager;

// Whether this CPU runs the sample loop's AVX2 compilation.
bool wideVectorsAvailable() noexcept;

// The plug-in's processor. The editor reads and writes its public fields directly; the audio
// thread shares values with other threads only through the atomics below.
class ZirnoProcessor : public juce::AudioProcessor
{
public:
    static constexpr int historySize = historyLength;

    ZirnoProcessor();
    ~ZirnoProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    // The compressor's settings from the parameters' current values.
    CompressorSettings readSettings() const;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState apvts;
    std::unique_ptr<PresetManager> presetManager;

    // Meter values: written by the audio thread, read anywhere.
    std::atomic<float> gainReductionDb { 0.0f };
    std::atomic<float> inputRms { 0.0f };
    std::atomic<float> outputRms { 0.0f };
    std::atomic<float> outputPeakLeft { 0.0f };
    std::atomic<float> outputPeakRight { 0.0f };
    std::atomic<float> autoMakeupDb { 0.0f };

    // History rings, one point per 10 ms; a point's slots are stored before the counter.
    HistoryRing gainReductionHistory {};
    HistoryRing inputPeakHistory {};
    std::atomic<std::uint32_t> historyWriteCounter { 0 };

    // A/B comparison, message thread only.
    juce::ValueTree snapshotA;
    juce::ValueTree snapshotB;
    int activeSnapshot = 0;

    juce::ValueTree uiState { "UI" };

    // The audio thread's private state.
    double sampleRate = 48000.0;
    std::array<ChannelDetector, 2> detectors {};
    std::array<DcBlocker, 2> analogDcBlockers {};
    juce::SmoothedValue<float> smoothedOutputGain;
    juce::SmoothedValue<float> smoothedMix;
    juce::SmoothedValue<float> smoothedBypassGain;
    juce::SmoothedValue<float> smoothedMakeupGain;
    float meanSquareIn = 0.0f;
    float meanSquareOut = 0.0f;
    int historySampleCounter = 0;
    int historyPeriodSamples = 480;
    float historyGainReductionMax = 0.0f;
    float historyInputPeakMax = 0.0f;

    // The sample loop's compilation: AVX2 where the CPU has it, else SSE2. Both give the same
    // bits; the tests run both.
    bool wideVectors = wideVectorsAvailable();

private:
    // The atomics behind the parameters that the audio thread reads, looked up by id once
    // rather than in every block, in the order of blockParameterIds (ZirnoProcessorAudio.cpp).
    std::array<const std::atomic<float>*, 14> rawParameterValues {};
    void findRawParameterValues();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZirnoProcessor)
};
