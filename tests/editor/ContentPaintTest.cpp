// The live layers on the artwork, checked where a person would look: the lit bar of a button,
// the peak segments, the ring around a hovered button, the popup under a knob.
#include "editor/LiveLayers.h"
#include "editor/Palette.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/PaintScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using editortest::paintContent;
using editortest::pixelAt;

// Antialiased edges and the software renderer's rounding leave a few steps of slack.
bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 6)
{
    // Compares each channel separately against the tolerance and ignores alpha.
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
        && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

// The middle of the lit bar of a button (the bar is 2.6 high, 0.78 of the way down).
juce::Point<float> ledCentre (juce::Rectangle<float> button)
{
    return { button.getCentreX(), button.getY() + 0.78f * button.getHeight() - 0.3f };
}

// Samples the painted image at the lit bar's centre, which is in design units, converted through
// the paint scale.
bool isLedLit (const juce::Image& image, juce::Rectangle<float> button, juce::Colour colour, float scale)
{
    const auto centre = ledCentre (button);
    return isNear (pixelAt (image, centre.x, centre.y, scale), colour);
}

class ContentPaint : public ::testing::TestWithParam<float>
{
protected:
    editortest::ContentFixture fixture;
    // Each test runs at the pixel scales listed in INSTANTIATE_TEST_SUITE_P below.
    float scale = GetParam();

    juce::Image paint() { return paintContent (fixture.content, scale); }
    void set (const char* id, float plain) { editortest::setPlainValue (fixture.processor, id, plain); }
};

TEST_P (ContentPaint, OnlyTheSelectedChoiceOfEachGroupIsLit)
{
    // The two rows choose a different index in each group, so every button is checked both lit and
    // unlit.
    const int selections[][3] = { { 0, 1, 2 }, { 2, 0, 1 } };

    for (const auto& selected : selections)
    {
        for (int group = 0; group < 3; ++group)
            set (kui::getChoiceGroupParameterId (group), (float) selected[group]);

        const auto image = paint();
        for (int group = 0; group < 3; ++group)
            for (int index = 0; index < 3; ++index)
                EXPECT_EQ (isLedLit (image, kui::getChoiceButtonBounds (group, index), kui::palette::amber, scale),
                           index == selected[group])
                    << "group " << group << " button " << index;
    }
}

TEST_P (ContentPaint, ExactlyOneAutogainLightShowsTheSwitch)
{
    for (const bool on : { true, false })
    {
        set (ParameterIds::autogain, on ? 1.0f : 0.0f);
        const auto image = paint();
        EXPECT_EQ (isLedLit (image, kui::getAutogainButtonBounds (0), kui::palette::amber, scale), on);
        EXPECT_EQ (isLedLit (image, kui::getAutogainButtonBounds (1), kui::palette::amber, scale), ! on);
    }
}

TEST_P (ContentPaint, PeakColumnsLightOneSegmentPerTwoDecibelsAndABit)
{
    struct Case
    {
        float peakDb;
        int lit;
    };
    // -100 stands for silence (a peak of 0).
    const Case cases[] = { { -100.0f, 0 }, { -46.0f, 1 }, { -12.0f, 17 }, { -6.0f, 19 }, { -3.0f, 21 }, { 0.0f, 22 } };

    for (const auto& c : cases)
    {
        // Converts decibels to a linear peak. -12 dB gives 10^(-0.6), about 0.251, and the silence
        // case stores exactly 0.
        const auto peak = c.peakDb < -99.0f ? 0.0f : std::pow (10.0f, c.peakDb / 20.0f);
        fixture.processor.outputPeakLeft = peak;
        fixture.processor.outputPeakRight = peak;
        const auto image = paint();

        for (int column = 0; column < 2; ++column)
        {
            int lit = 0;
            for (int segment = 0; segment < kui::peakSegmentCount; ++segment)
            {
                const auto centre = kui::getPeakSegmentBounds (column, segment).getCentre();
                // A segment counts as lit only when its centre shows that segment's own colour.
                if (isNear (pixelAt (image, centre.x, centre.y, scale), kui::getPeakSegmentColour (segment)))
                    ++lit;
            }
            EXPECT_EQ (lit, c.lit) << c.peakDb << " dB, column " << column;
        }
    }
}

TEST_P (ContentPaint, HoveredButtonsGetARingAndKnobsAPopup)
{
    const auto plain = paint();
    const auto button = kui::getChoiceButtonBounds (1, 2);
    const auto knob = kui::getKnobInfo (kui::ControlIds::mixKnob);
    // Two units above the top of the hovered button, where the ring is drawn.
    const juce::Point<float> ringTop { button.getCentreX(), button.getY() - 2.0f };
    // Just below the mix knob's edge, inside the value popup.
    const juce::Point<float> popupInside { knob.centreX, knob.centreY + knob.radius + 26.0f + 2.5f };

    auto changedAt = [&] (const juce::Image& image, juce::Point<float> p)
    {
        return pixelAt (image, p.x, p.y, scale) != pixelAt (plain, p.x, p.y, scale);
    };

    // Control ids for choice buttons run group by group in threes, so + 3 + 2 is group 1, index 2,
    // the button sampled above.
    fixture.content.hoveredControl = kui::ControlIds::firstChoiceButton + 3 + 2;
    const auto ringed = paint();
    EXPECT_TRUE (changedAt (ringed, ringTop));
    // The ring lightens the red channel of that pixel.
    EXPECT_GT (pixelAt (ringed, ringTop.x, ringTop.y, scale).getRed(), pixelAt (plain, ringTop.x, ringTop.y, scale).getRed());
    EXPECT_FALSE (changedAt (ringed, popupInside));

    fixture.content.hoveredControl = kui::ControlIds::mixKnob;
    const auto popped = paint();
    EXPECT_FALSE (changedAt (popped, ringTop));
    EXPECT_TRUE (isNear (pixelAt (popped, popupInside.x, popupInside.y, scale), kui::palette::popupFill, 14));

    // A drag keeps the popup on the dragged knob while the mouse wanders over another one.
    fixture.content.hoveredControl = kui::ControlIds::outKnob;
    fixture.content.dragControl = kui::ControlIds::mixKnob;
    const auto dragged = paint();
    EXPECT_TRUE (isNear (pixelAt (dragged, popupInside.x, popupInside.y, scale), kui::palette::popupFill, 14));
}

TEST_P (ContentPaint, AnalogIndicatorGlowsOnlyWhenOn)
{
    set (ParameterIds::analog, 0.0f);
    const auto off = pixelAt (paint(), 1417.5f, 830.0f, scale);
    set (ParameterIds::analog, 1.0f);
    const auto on = pixelAt (paint(), 1417.5f, 830.0f, scale);

    EXPECT_NE (on, off);
    EXPECT_GT (on.getRed(), 200);
}

// The artwork is resampled for the device pixels once, and again only when the pixel scale
// moves by more than 0.01: a window resized by a hair keeps its image.
TEST (BackgroundCache, FollowsThePixelScaleBeyondOneHundredth)
{
    // Each step gives a paint scale, the scale the cache should then hold, and the cached image's
    // size.
    struct Step
    {
        float scale;
        float cachedScale;
        int width, height;
    };
    // 0.8 × 1600 gives 1280 pixels. 1.009 is within 0.01 of 1.0, so the 1600-pixel image is kept.
    // At 1.011 it is rebuilt at 1600 × 1.011 = 1617.6, rounded to 1618, by 1011. At 1.5 the full
    // 2400 by 1500 is used.
    const Step steps[] = {
        { 0.8f, 0.8f, 1280, 800 }, { 1.0f, 1.0f, 1600, 1000 }, { 1.009f, 1.0f, 1600, 1000 },
        { 1.011f, 1.011f, 1618, 1011 }, { 1.5f, 1.5f, 2400, 1500 },
    };

    editortest::ContentFixture fixture;
    for (const auto& step : steps)
    {
        paintContent (fixture.content, step.scale);
        EXPECT_FLOAT_EQ (fixture.content.cachedBackgroundScale, step.cachedScale) << step.scale;
        EXPECT_EQ (fixture.content.cachedBackground.getWidth(), step.width) << step.scale;
        EXPECT_EQ (fixture.content.cachedBackground.getHeight(), step.height) << step.scale;
    }
}

// Renders at scales 1.0 and 1.5.
INSTANTIATE_TEST_SUITE_P (Scales, ContentPaint, ::testing::Values (1.0f, 1.5f));

// The arc grows from 7:30 for an ordinary knob and from 12 o'clock for "out" and "trim"; the
// pointer shows the value. Drawn on black so that only the knob's own layers count.
TEST (KnobPainting, ArcAndPointerFollowTheDisplayedValue)
{
    struct Case
    {
        int controlId;
        float displayed;
        std::vector<float> litAngles, darkAngles;
    };
    // At 0.5, knobs 110 and 112 show no arc, while 110 at 1.0 lights only the right side and 112
    // at 0.0 only the left. Those are the knobs whose arc grows from 12 o'clock. Knob 101 at 0.5
    // lights only the left half.
    const Case cases[] = {
        { 101, 0.5f, { -2.0f, -1.0f }, { 0.3f, 1.5f } },
        { 100, 1.0f, { -2.2f, 0.0f, 2.2f }, {} },
        { 102, 0.0f, {}, { -2.0f, -1.0f, 1.0f } },
        { 110, 0.5f, {}, { -1.0f, -0.3f, 0.3f, 1.0f } },
        { 110, 1.0f, { 0.3f, 2.2f }, { -1.0f } },
        { 112, 0.0f, { -2.2f, -0.3f }, { 1.0f } },
    };

    for (const auto& c : cases)
    {
        // A cleared black RGB image, drawn at one pixel per design unit.
        juce::Image image (juce::Image::RGB, 1600, 1000, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            kui::drawKnobValue (g, c.controlId, c.displayed);
        }

        const auto knob = kui::getKnobInfo (c.controlId);
        auto at = [&] (float angle, float distance)
        {
            // Angles are in radians clockwise from 12 o'clock: sin gives x, and y subtracts cos
            // because screen y grows downward.
            return pixelAt (image, knob.centreX + distance * std::sin (angle), knob.centreY - distance * std::cos (angle));
        };

        // The arc is sampled 8 units outside the knob's radius.
        for (const auto angle : c.litAngles)
            EXPECT_GT (at (angle, knob.radius + 8.0f).getRed(), 150) << c.controlId << " at " << angle;
        for (const auto angle : c.darkAngles)
            EXPECT_LT (at (angle, knob.radius + 8.0f).getRed(), 30) << c.controlId << " at " << angle;

        // The pointer angle is displayed × 3π/2 − 3π/4. A value of 0 points at −2.356 (7:30), 0.5
        // points straight up, and 1 points at 2.356 (4:30).
        const auto pointer = at (c.displayed * 4.712389f - 2.3561945f, 0.47f * knob.radius);
        EXPECT_GT (pointer.getBlue(), 150) << c.controlId << " pointer";
    }
}
}
