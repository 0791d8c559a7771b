/*
 * Checks the decoded background artwork, not the embedded bytes: its pixel size, and that it is
 * measurably darker at the recesses and lighter at the raised parts than at plain surface nearby.
 * meanBrightness turns a rectangle in design units into image pixels, scaling by the image width
 * over kui::designWidth, and averages grey over it. Each Contrast case compares two patches of the
 * same size, the second shifted by surfaceOffset, and asks for a gap of more than 4 brightness
 * levels. Recess cases are fixed strips, and the raised cases are built from the control map's
 * knobs, header buttons and selectors.
 */
#include "editor/Assets.h"
#include "editor/ControlMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The artwork as the editor gets it: the embedded JPEG, decoded.
const juce::Image& artwork()
{
    // A function-local static decodes the artwork once per test process, so every test reads the
    // same image through a reference that stays valid.
    static const auto image = loadBackgroundImage();
    return image;
}

// Mean brightness (0..255) of an area given in design units, so grain and JPEG noise average out.
float meanBrightness (juce::Rectangle<float> area)
{
    const auto& image = artwork();
    // Pixels per design unit. A 2400-pixel-wide artwork over the 1600-unit design gives 1.5.
    const auto scale = (float) image.getWidth() / kui::designWidth;
    // Rounds to whole pixels and clips to the image, so a patch that reaches past an edge only
    // averages the part inside it.
    const auto pixels = (area * scale).toNearestInt().getIntersection (image.getBounds());

    double sum = 0.0;
    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            sum += (c.getRed() + c.getGreen() + c.getBlue()) / 3.0;
        }

    // jmax keeps an empty patch from dividing by zero, and such a patch reads as 0.
    return (float) (sum / juce::jmax (1, pixels.getWidth() * pixels.getHeight()));
}

TEST (BackgroundArtwork, EmbeddedImageCoversTheDesignSpaceAtOneAndAHalfPixelsPerUnit)
{
    ASSERT_TRUE (artwork().isValid());
    EXPECT_EQ (artwork().getWidth(), 2400);
    EXPECT_EQ (artwork().getHeight(), 1500);
}

// Each case: a place of the control map, and a patch of plain surface of the same size nearby.
struct Contrast
{
    const char* what;
    juce::Rectangle<float> place;
    // Added to place to get the comparison patch of plain surface.
    juce::Point<float> surfaceOffset;
};

TEST (BackgroundArtwork, RecessesAreDarkerAndRaisedPartsLighterThanTheSurface)
{
    // Thin strips inside each recess, taken at fixed heights, each compared with surface a little
    // below it.
    const Contrast recesses[] = {
        { "meter panel", kui::meterPanelBounds.reduced (20.0f).withHeight (20.0f).withY (300.0f), { 0.0f, 150.0f } },
        { "preset box", kui::presetBoxBounds.reduced (10.0f).withHeight (12.0f).withY (60.0f), { 0.0f, 45.0f } },
    };

    for (const auto& c : recesses)
        EXPECT_LT (meanBrightness (c.place) + 4.0f, meanBrightness (c.place + c.surfaceOffset)) << c.what;

    std::vector<Contrast> raised;
    for (const auto id : kui::knobIds)
    {
        const auto knob = kui::getKnobInfo (id);
        // A square whose side is the knob's radius, centred on the knob, so only the middle of the
        // cap is averaged.
        const auto cap = juce::Rectangle<float> (knob.radius, knob.radius).withCentre ({ knob.centreX, knob.centreY });
        // The comparison patch moves up and left by the radius plus 25 units, which puts it clear
        // of the knob.
        raised.push_back ({ knob.parameterId, cap, { -knob.radius - 25.0f, -knob.radius - 25.0f } });
    }
    // The four header buttons, each compared with the surface 38 units below.
    for (int i = 0; i < 4; ++i)
        raised.push_back ({ "header button", kui::getTopButtonBounds (i), { 0.0f, 38.0f } });
    // Three selector groups of three buttons each, each compared with the surface 50 units below.
    for (int group = 0; group < 3; ++group)
        for (int index = 0; index < 3; ++index)
            raised.push_back ({ "selector", kui::getChoiceButtonBounds (group, index), { 0.0f, 50.0f } });

    for (const auto& c : raised)
        EXPECT_GT (meanBrightness (c.place), meanBrightness (c.place + c.surfaceOffset) + 4.0f) << c.what;
}
}
