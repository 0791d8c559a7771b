// Cost of one full frame of the editor in the software renderer, at three window scales,
// against drawing only its cached background. The editor repaints 30 times a second.
#include "tests/editor/PaintScenes.h"

#include <benchmark/benchmark.h>

namespace
{
// The compressor at work with a popup under the mouse: every live layer has something to draw.
struct BusyEditor
{
    explicit BusyEditor (float scaleToUse) : scale (scaleToUse)
    {
        editortest::showCompressing (content);
        content.hoveredControl = kui::ControlIds::firstLargeKnob;
        processor.outputPeakLeft = 0.7f;
        processor.outputPeakRight = 0.6f;
        paintFrame(); // builds the background cache, as the first frame of a window does
    }

    void paintFrame()
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        content.paintEntireComponent (g, true);
    }

    void paintBackgroundOnly()
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.drawImageTransformed (content.cachedBackground,
                                juce::AffineTransform::scale (1.0f / content.cachedBackgroundScale));
    }

    float scale;
    ZirnoProcessor processor;
    kui::Content content { processor };
    juce::Image target { juce::Image::RGB, juce::roundToInt (kui::designWidth * scale),
                         juce::roundToInt (kui::designHeight * scale), true, juce::SoftwareImageType() };
};

float scaleOf (const benchmark::State& state) { return (float) state.range (0) / 100.0f; }

void fullFrame (benchmark::State& state)
{
    BusyEditor editor (scaleOf (state));
    for (auto _ : state)
        editor.paintFrame();
}

void backgroundOnly (benchmark::State& state)
{
    BusyEditor editor (scaleOf (state));
    for (auto _ : state)
        editor.paintBackgroundOnly();
}
} // namespace

// Argument: the window scale in percent.
BENCHMARK (fullFrame)->ArgName ("scale%")->Arg (80)->Arg (100)->Arg (150)->Unit (benchmark::kMillisecond);
BENCHMARK (backgroundOnly)->ArgName ("scale%")->Arg (80)->Arg (100)->Arg (150)->Unit (benchmark::kMillisecond);
