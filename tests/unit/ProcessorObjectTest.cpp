/*
 * Checks a ZirnoProcessor straight after construction, before any prepareToPlay. It covers the
 * initial snapshots, UI state, history and meters, the rate defaults that preparing later
 * replaces, and the processor's fixed answers to the host about programs, MIDI, tail, latency,
 * editor, precision, bypass parameter and bus layouts.
 */
#include "processor/ZirnoProcessor.h"

#include "tests/support/BusLayoutCases.h"

#include <gtest/gtest.h>

TEST (ProcessorObject, FreshObjectHoldsItsInitialValues)
{
    ZirnoProcessor processor;

    EXPECT_EQ (processor.activeSnapshot, 0);
    EXPECT_FALSE (processor.snapshotA.isValid());
    EXPECT_FALSE (processor.snapshotB.isValid());
    EXPECT_TRUE (processor.uiState.hasType ("UI"));
    EXPECT_EQ (processor.uiState.getNumProperties(), 0) << "the preset set-up must not write the UI state";
    EXPECT_EQ (processor.uiState.getNumChildren(), 0);
    EXPECT_EQ (processor.historyWriteCounter.load(), 0u);

    for (int slot = 0; slot < ZirnoProcessor::historySize; ++slot)
    {
        EXPECT_EQ (processor.gainReductionHistory[static_cast<std::size_t> (slot)].load(), 0.0f);
        EXPECT_EQ (processor.inputPeakHistory[static_cast<std::size_t> (slot)].load(), 0.0f);
    }

    for (const auto* meter : { &processor.gainReductionDb, &processor.inputRms, &processor.outputRms,
                               &processor.outputPeakLeft, &processor.outputPeakRight, &processor.autoMakeupDb })
        EXPECT_EQ (meter->load(), 0.0f);

    // Defaults before preparing: 48 kHz, with a history point every 480 samples.
    EXPECT_EQ (processor.sampleRate, 48000.0);
    EXPECT_EQ (processor.historyPeriodSamples, 480);

    for (const auto& detector : processor.detectors)
    {
        EXPECT_EQ (detector.sampleRate, 48000.0);
        EXPECT_EQ (detector.shelfB0, 1.0f);
        EXPECT_EQ (detector.levelDb, 0.0f);
    }

    EXPECT_EQ (processor.smoothedOutputGain.getCurrentValue(), 0.0f);
    EXPECT_EQ (processor.smoothedBypassGain.getCurrentValue(), 0.0f);
}

TEST (ProcessorObject, OneProgramNamedAfterTheProduct)
{
    ZirnoProcessor processor;

    EXPECT_EQ (processor.getName(), "ZIRNO");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Program changes and renames have no effect. The one program stays current, and every index,
    // including negative and out-of-range ones, returns the product name.
    processor.setCurrentProgram (5);
    processor.changeProgramName (0, "Otro");
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    for (int index : { 0, 1, -1, 12 })
        EXPECT_EQ (processor.getProgramName (index), "ZIRNO");

    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
}

TEST (ProcessorObject, BypassParameterIsTheHostsBypass)
{
    ZirnoProcessor processor;
    // The host's bypass and the plugin's own bypass control are the same parameter object.
    EXPECT_EQ (processor.getBypassParameter(), processor.apvts.getParameter ("bypass"));
}

TEST (ProcessorObject, StartsStereoAndAcceptsOnlyMatchingMonoOrStereo)
{
    ZirnoProcessor processor;
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");

    // The shared case list checks that only mono or stereo with matching input and output is
    // accepted, with disabled buses checked too. A layout with no buses at all is rejected.
    testsupport::expectOnlyMatchingMonoOrStereoBuses (processor, testsupport::DisabledBuses::checked);

    juce::AudioProcessor::BusesLayout noBuses;
    EXPECT_FALSE (processor.checkBusesLayoutSupported (noBuses));
}
