// The header's save confirmation and the meter panel's needles, history graph, tabs and bypass
// overlay, checked in the painted content at the places the design gives them.
#include "editor/Palette.h"
#include "editor/SaveFlash.h"
#include "processor/HistoryRing.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/PaintScenes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using editortest::paintContent;
using editortest::pixelAt;

int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
         + std::abs (a.getBlue() - b.getBlue());
}

// Pixels of an area (design units) where two paintings differ.
int countChangedPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<float> area, float scale)
{
    const auto pixels = (area * scale).getSmallestIntegerContainer();
    int changed = 0;
    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++changed;
    return changed;
}

// Pixels of an area where one colour channel stands clearly above the other two: text in the
// bypass red or the saved green, whatever the antialiasing and the panel behind it.
int countPixelsLeaningTo (const juce::Image& image, juce::Rectangle<float> area, int channel, float scale)
{
    const auto pixels = (area * scale).getSmallestIntegerContainer();
    int count = 0;
    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            const int rgb[] = { c.getRed(), c.getGreen(), c.getBlue() };
            const auto strongest = rgb[channel];
            if (strongest > 100 && strongest > rgb[(channel + 1) % 3] + 40 && strongest > rgb[(channel + 2) % 3] + 40)
                ++count;
        }
    return count;
}

constexpr int red = 0, green = 1;

class HeaderAndMeterPaint : public ::testing::TestWithParam<float>
{
protected:
    editortest::ContentFixture fixture;
    kui::Content& content = fixture.content;
    float scale = GetParam();

    juce::Image paint() { return paintContent (content, scale); }
};

TEST_P (HeaderAndMeterPaint, SavedConfirmationShowsWithTheSaveLightWhileItRuns)
{
    const juce::Rectangle<float> confirmation { 785.0f, 79.5f, 250.0f, 14.0f };
    const auto saveButton = kui::getTopButtonBounds (1);

    // Ends relative to the moment of each painting, so a slow painting before it (a sanitizer
    // build on a loaded machine) cannot run the confirmation out.
    struct Case
    {
        std::int64_t endsFromNow;  // 0: no save yet
        bool shown;
    };
    const Case cases[] = { { 0, false }, { 2500, true }, { -1, false } };

    for (const auto& c : cases)
    {
        content.savedFlashUntil = c.endsFromNow == 0 ? 0u
                                                     : juce::Time::getMillisecondCounter() + (std::uint32_t) c.endsFromNow;
        const auto image = paint();
        EXPECT_EQ (countPixelsLeaningTo (image, confirmation, green, scale) > 10, c.shown);
        EXPECT_EQ (distance (pixelAt (image, saveButton.getCentreX(), 69.5f, scale), kui::palette::savedGreen) < 12, c.shown);
    }
}

TEST_P (HeaderAndMeterPaint, BypassWritesItsOverlayOverTheGraph)
{
    const juce::Rectangle<float> overlay { 415.0f, 355.0f, 470.0f, 30.0f };
    const auto plain = paint();
    editortest::setPlainValue (fixture.processor, ParameterIds::bypass, 1.0f);
    const auto bypassed = paint();

    EXPECT_GT (countPixelsLeaningTo (bypassed, overlay, red, scale), 40 * scale * scale);
    EXPECT_EQ (countPixelsLeaningTo (plain, overlay, red, scale), 0);
    EXPECT_EQ (countChangedPixels (plain, bypassed, { 55.0f, 145.0f, 360.0f, 280.0f }, scale), 0)
        << "nothing but the overlay and the header's light changes";
}

TEST_P (HeaderAndMeterPaint, SelectedTabIsFilledAndHoverBrightensTheOthers)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        content.processor.uiState.setProperty ("meter", mode, nullptr);
        const auto image = paint();

        for (int k = 0; k < 3; ++k)
        {
            // A point inside the tab, clear of its outline and its text.
            const auto tab = kui::getMeterTabBounds (k);
            const auto inside = pixelAt (image, tab.getX() + 2.5f, tab.getY() + 3.5f, scale);
            const auto outside = pixelAt (image, tab.getX() + 2.5f, tab.getY() - 3.5f, scale);
            EXPECT_EQ (inside.getRed() > outside.getRed() + 4, k == mode) << "mode " << mode << " tab " << k;
        }
    }

    content.processor.uiState.setProperty ("meter", 0, nullptr);
    const auto tab = kui::getMeterTabBounds (2);
    const auto plain = paint();
    content.hoveredControl = kui::ControlIds::firstMeterTab + 2;
    EXPECT_GT (countChangedPixels (plain, paint(), tab.reduced (2.0f), scale), 10);
}

// Where along the meter's arc, at a given distance from its centre, the needle's colour is.
float findNeedle (const juce::Image& image, juce::Point<float> centre, float distanceFromCentre, float scale)
{
    float best = -1.0f;
    int bestDistance = 1 << 30;
    for (int step = 0; step <= 500; ++step)
    {
        const auto position = (float) step / 500.0f;
        const auto angle = (100.0f * position - 140.0f) * 3.1415927f / 180.0f;
        const auto colour = pixelAt (image, centre.x + distanceFromCentre * std::cos (angle),
                                     centre.y + distanceFromCentre * std::sin (angle), scale);
        if (distance (colour, kui::palette::needleAmber) < bestDistance)
        {
            bestDistance = distance (colour, kui::palette::needleAmber);
            best = position;
        }
    }
    return best;
}

TEST_P (HeaderAndMeterPaint, NeedlesPointAtTheirPositionAndStayInsideThePanel)
{
    const juce::Point<float> left { 240.0f, 440.0f }, right { 1060.0f, 440.0f };

    for (const auto position : { 0.1f, 0.5f, 0.84f })
    {
        content.gainReductionNeedle = position;
        content.levelNeedle = 1.0f - position;
        const auto image = paint();
        EXPECT_NEAR (findNeedle (image, left, 120.0f, scale), position, 0.01f);
        EXPECT_NEAR (findNeedle (image, right, 120.0f, scale), 1.0f - position, 0.01f);
    }

    // Straight up, the needle starts 16 below its pivot but is cut at the panel's inner edge.
    content.gainReductionNeedle = 0.1f;
    const auto elsewhere = paint();
    content.gainReductionNeedle = 0.5f;
    const auto upright = paint();
    EXPECT_NE (pixelAt (upright, 240.0f, 419.5f, scale), pixelAt (elsewhere, 240.0f, 419.5f, scale));
    EXPECT_EQ (pixelAt (upright, 240.0f, 424.5f, scale), pixelAt (elsewhere, 240.0f, 424.5f, scale));
}

// The row of a column of the graph where the gain-reduction line runs.
float findTraceLine (const juce::Image& image, float x, float scale)
{
    float best = 0.0f;
    int bestDistance = 1 << 30;
    for (float y = 205.0f; y < 395.0f; y += 0.5f / scale)
        if (const auto d = distance (pixelAt (image, x, y, scale), kui::palette::needleAmber); d < bestDistance)
        {
            bestDistance = d;
            best = y;
        }
    return best;
}

TEST_P (HeaderAndMeterPaint, HistoryIsReadOldestFirstFromTheWriteCounter)
{
    // 600 points: 300 of 3 dB, then 300 of 12 dB. The ring holds the newest 480, so the graph
    // shows 3 dB for its oldest 180 points and 12 dB from there to the right edge.
    auto& processor = content.processor;
    for (int point = 0; point < 600; ++point)
        writeHistoryPoint (processor.gainReductionHistory, processor.inputPeakHistory, processor.historyWriteCounter,
                           point < 300 ? 3.0f : 12.0f, 0.0f);

    auto xOf = [] (int point) { return 417.0f + (float) point * 466.0f / 479.0f; };
    const auto image = paint();
    EXPECT_NEAR (findTraceLine (image, xOf (100), scale), 239.0f, 1.0f);
    EXPECT_NEAR (findTraceLine (image, xOf (250), scale), 329.0f, 1.0f);
    EXPECT_NEAR (findTraceLine (image, xOf (479) - 1.0f, scale), 329.0f, 1.0f);
}

TEST_P (HeaderAndMeterPaint, InputPeaksFillThreeQuartersOfTheGraphAtFullScale)
{
    auto& processor = content.processor;
    const auto before = paint();
    for (int point = 0; point < historyLength; ++point)
        writeHistoryPoint (processor.gainReductionHistory, processor.inputPeakHistory, processor.historyWriteCounter,
                           0.0f, 1.0f);
    const auto after = paint();

    // The area reaches y 254 (three quarters of the way up from 389), the grid row at 285 aside.
    EXPECT_GT (countChangedPixels (before, after, { 600.0f, 256.0f, 10.0f, 28.0f }, scale), 0);
    EXPECT_EQ (countChangedPixels (before, after, { 600.0f, 212.0f, 10.0f, 40.0f }, scale), 0);
}

INSTANTIATE_TEST_SUITE_P (Scales, HeaderAndMeterPaint, ::testing::Values (1.0f, 0.8f));

// The 2.5 s confirmation ends on time even when the millisecond counter wraps in between.
TEST (SaveFlash, LastsTwoAndAHalfSecondsAcrossTheCounterWrap)
{
    constexpr std::uint32_t nearWrap = 0xFFFFFFFFu - 1000u;
    struct Case
    {
        std::uint32_t savedAt, now;
        bool active;
    };
    const Case cases[] = {
        { 5000, 5000, true }, { 5000, 7499, true }, { 5000, 7500, false }, { 5000, 4000000000u, false },
        { nearWrap, nearWrap + 2000u, true }, { nearWrap, nearWrap + 2500u, false }, { nearWrap, 100u, true }, { nearWrap, 3000u, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (kui::isSaveFlashActive (c.savedAt + kui::saveFlashDurationMs, c.now), c.active)
            << c.savedAt << " " << c.now;

    for (const auto now : { 0u, 1234u, 0x80000000u, 0xFFFFFFFFu })
        EXPECT_FALSE (kui::isSaveFlashActive (0, now)) << "no save yet, at " << now;
}
}

namespace
{
// The panel's unmoving layer is kept drawn over the artwork at the background's scale; a frame
// that starts from it must show the very pixels that drawing the whole panel anew gives.
TEST (PanelBackdrop, FrameShowsThePanelAsDrawnAnew)
{
    for (const auto scale : { 1.0f, 0.8f, 1.25f, 1.5f })
    {
        editortest::ContentFixture fixture;
        auto& content = fixture.content;
        for (int point = 0; point < 300; ++point)
            writeHistoryPoint (fixture.processor.gainReductionHistory, fixture.processor.inputPeakHistory,
                               fixture.processor.historyWriteCounter, (float) (point % 40) * 0.4f, 0.3f);
        editortest::setPlainValue (fixture.processor, ParameterIds::bypass, 1.0f);
        content.gainReductionNeedle = 0.05f;
        content.levelNeedle = 0.97f;
        content.hoveredControl = kui::ControlIds::firstMeterTab + 2;

        paintContent (content, scale); // the first frame makes the caches
        const auto frame = paintContent (content, scale);

        juce::Image anew (juce::Image::RGB, frame.getWidth(), frame.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (anew);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.drawImageTransformed (content.cachedBackground, juce::AffineTransform::scale (1.0f / content.cachedBackgroundScale));
            content.drawHeader (g);
            content.drawMeterPanel (g);
        }

        EXPECT_EQ (countChangedPixels (frame, anew, kui::meterPanelBounds, scale), 0) << "scale " << scale;
    }
}
}
