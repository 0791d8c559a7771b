#include "editor/ZirnoEditor.h"

#include "editor/EditorSettings.h"
#include "editor/LetGoOfMouse.h"
#include "processor/ZirnoProcessor.h"

#include <cmath>

namespace
{
constexpr float minimumScale = 0.6f;
constexpr float maximumScale = 1.5f;
constexpr float defaultScale = 0.8f;
constexpr double smallestStoredScale = 0.3;  // anything less counts as nothing stored

constexpr float gainReductionNeedleSpeed = 0.28f;
constexpr float levelNeedleSpeed = 0.3f;
constexpr float rmsFloorDb = -80.0f;
constexpr float vuOffsetDb = 18.0f;  // -18 dBFS RMS reads 0 on the VU scale

const juce::Colour editorFill { 0xFF060505 };

juce::Rectangle<int> windowSizeFor (float s)
{
    return { juce::roundToInt (kui::designWidth * s), juce::roundToInt (kui::designHeight * s) };
}
}

ZirnoEditor::ZirnoEditor (ZirnoProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p)
{
    // It paints every pixel of its own (the content, or the fill beside it), so the window it
    // sits in need not paint its background beneath it.
    setOpaque (true);

    content = std::make_unique<kui::Content> (processorRef);
    content->onScaleChange = [this] (float s) { setScale (s); };
    addAndMakeVisible (*content);

    // Both sources may hold any text ("nan" reads as not-a-number): whatever is not a number of
    // at least 0.3 counts as nothing stored, so the window size is always a real one.
    const auto isUsable = [] (double stored) { return stored >= smallestStoredScale; };

    auto s = (double) processorRef.uiState.getProperty ("scale", 0.0);
    if (! isUsable (s))
    {
        s = readStoredScale();
        if (! isUsable (s))
            s = defaultScale;
    }
    const auto startScale = (float) juce::jlimit ((double) minimumScale, (double) maximumScale, s);

    setResizable (true, true);
    setResizeLimits (960, 600, 2400, 1500);
    if (auto* aspectConstrainer = getConstrainer())
        aspectConstrainer->setFixedAspectRatio (1.6);

    scale = startScale;
    const auto size = windowSizeFor (scale);
    setSize (size.getWidth(), size.getHeight());

    initialised = true;
    resized();
    applyGpuSetting();
    startTimerHz (30);
}

ZirnoEditor::~ZirnoEditor()
{
    // First, while the content is whole: a knob held down gets its release, which ends its drag.
    kui::letGoOfMouse (*this);

    stopTimer();
    openGLContext.detach();
}

void ZirnoEditor::paint (juce::Graphics& g)
{
    // JUCE clips an opaque child away from its parent's painting only when the child has no
    // transform, and the content always has one: without this, every frame would fill the whole
    // window first and then paint the content over it. Only the pixels the content covers
    // entirely are left out; those on its scaled edge, which it covers in part, are filled as
    // before and the content is blended over them.
    if (content != nullptr)
    {
        const auto covered = content->getLocalBounds().toFloat().transformedBy (content->getTransform());
        const auto left = (int) std::ceil (covered.getX());
        const auto top = (int) std::ceil (covered.getY());
        const auto right = (int) std::floor (covered.getRight());
        const auto bottom = (int) std::floor (covered.getBottom());

        if (right > left && bottom > top)
            g.excludeClipRegion ({ left, top, right - left, bottom - top });
    }

    g.fillAll (editorFill);
}

void ZirnoEditor::resized()
{
    scale = (float) getWidth() / kui::designWidth;

    if (content != nullptr)
    {
        content->setTransform (juce::AffineTransform::scale (scale));
        content->setBounds (0, 0, (int) kui::designWidth, (int) kui::designHeight);
    }

    if (initialised && getWidth() > 0)
    {
        processorRef.uiState.setProperty ("scale", (double) scale, nullptr);
        writeStoredScale (scale);
    }
}

void ZirnoEditor::setScale (float s)
{
    scale = juce::jlimit (minimumScale, maximumScale, s);
    const auto size = windowSizeFor (scale);
    setSize (size.getWidth(), size.getHeight());
}

void ZirnoEditor::applyGpuSetting()
{
    const auto on = isGpuEnabled();

    if (on && ! openGLContext.isAttached())
    {
        openGLContext.setComponentPaintingEnabled (true);
        openGLContext.attachTo (*this);
    }
    else if (! on && openGLContext.isAttached())
    {
        openGLContext.detach();
    }
}

void ZirnoEditor::timerCallback()
{
    // A host may hide its window and keep the editor, and JUCE is not told (see
    // WindowVisibility). While nobody can see the window, nothing is drawn; the needles still
    // follow the meters, so the first frame shown again is current. The pointer is no longer on
    // the window either: a knob held as it went lets go now, rather than jump at the next press.
    // And what the window opened goes with it, as when it closes: a menu or dialog left on screen
    // over nothing would take the next press once the window is back, and a modal one would hold
    // every other window of the process meanwhile. This runs at every such tick, so whatever
    // opens while the window is away (a menu's answer may arrive then) goes too.
    const auto shown = windowVisibility.isShown (*this);

    if (! shown)
    {
        kui::letGoOfMouse (*this);
        content->closeWhatItOpened();
    }

    updateMeters();

    if (shown)
        content->repaint();
}

void ZirnoEditor::updateMeters()
{
    const auto gainReduction = processorRef.gainReductionDb.load();
    content->gainReductionNeedle += (meterCurve (-gainReduction) - content->gainReductionNeedle) * gainReductionNeedleSpeed;

    const auto mode = content->getMeterMode();
    float level = -gainReduction;
    if (mode != 0)
    {
        const auto rms = mode == 1 ? processorRef.outputRms.load() : processorRef.inputRms.load();
        level = (rms > 0.0f ? std::max (20.0f * std::log10 (rms), rmsFloorDb) : rmsFloorDb) + vuOffsetDb;
    }

    content->levelNeedle += (meterCurve (level) - content->levelNeedle) * levelNeedleSpeed;
}
