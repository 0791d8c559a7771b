/*
 * Shared drawing helpers that give the artwork its physical look: soft drop shadows, recessed
 * wells, raised faces, unlit light slots and two-tone hairlines. Each draws in the caller's
 * current coordinates, and drawSoftShadow alone steps back into pixel space for its blur. The two
 * helpers that change the clip or transform restore them through ScopedSaveState.
 */
#include "tools/artwork/Materials.h"

#include "tools/artwork/Palette.h"

namespace artwork
{
void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, float alpha, int blur, int drop)
{
    // The blur works in image pixels, so the shape is drawn in pixel space and the shadow
    // keeps the same softness whatever the artwork's scale.
    const auto toPixels = g.getInternalContext().getPhysicalPixelScaleFactor();
    // With the artwork's 1.5 scale, a 20-unit shape becomes 30 pixels here. The 1/1.5 transform
    // below then cancels the outer scale, so the shadow lands back under the shape.
    juce::Path inPixels (shape);
    inPixels.applyTransform (juce::AffineTransform::scale (toPixels));

    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::scale (1.0f / toPixels));
    juce::DropShadow (palette::shadow.withAlpha (alpha), blur, { 0, drop }).drawForPath (g, inPixels);
}

void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill)
{
    // Faint lit lip along the bottom outside edge.
    g.setColour (palette::highlight.withAlpha (0.05f));
    // The lip is drawn before the fill and shifted 0.8 down, so the fill covers most of it and
    // only a sliver below the bottom edge stays visible.
    g.drawRoundedRectangle (area.expanded (0.5f).translated (0.0f, 0.8f), corner + 0.5f, 1.0f);

    g.setColour (fill);
    g.fillRoundedRectangle (area, corner);

    // Inner shadow: the top edge is in the shade of the surrounding surface.
    juce::Graphics::ScopedSaveState state (g);
    juce::Path clip;
    clip.addRoundedRectangle (area, corner);
    // The clip keeps the inner shadow and the outline below inside the rounded recess.
    g.reduceClipRegion (clip);

    // The shadow depth is 30% of the recess height, capped at 10 units. A 20-unit recess gets 6,
    // and anything taller than about 33 gets 10.
    const auto depth = juce::jmin (10.0f, area.getHeight() * 0.3f);
    g.setGradientFill (juce::ColourGradient::vertical (palette::shadow.withAlpha (0.55f), area.getY(),
                                                       palette::shadow.withAlpha (0.0f), area.getY() + depth));
    g.fillRect (area.withHeight (depth));

    g.setColour (palette::shadow.withAlpha (0.8f));
    // This dark outline is shifted 0.6 down and clipped, so it shows mostly along the inside of
    // the top edge.
    g.drawRoundedRectangle (area.translated (0.0f, 0.6f).expanded (0.4f), corner, 1.6f);
}

void drawRaisedFace (juce::Graphics& g, juce::Rectangle<float> face, float corner)
{
    juce::Path shape;
    shape.addRoundedRectangle (face, corner);
    drawSoftShadow (g, shape, 0.75f, 7, 4);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFF2B241F), face.getY(),
                                                       juce::Colour (0xFF1A1512), face.getBottom()));
    g.fillPath (shape);

    // A thin lit bevel along the top, fading down the sides.
    g.setGradientFill (juce::ColourGradient::vertical (palette::highlight.withAlpha (0.13f), face.getY(),
                                                       palette::highlight.withAlpha (0.0f), face.getY() + face.getHeight() * 0.6f));
    // The bevel stroke is nudged 0.4 units down so it sits just inside the top edge. The gradient
    // fades it out 60% of the way down.
    g.strokePath (shape, juce::PathStrokeType (0.8f), juce::AffineTransform::translation (0.0f, 0.4f));

    g.setColour (palette::shadow.withAlpha (0.7f));
    g.drawRoundedRectangle (face.expanded (0.4f), corner + 0.4f, 0.8f);
}

void drawLightSlot (juce::Graphics& g, juce::Rectangle<float> button, juce::Colour tint)
{
    // The 2.6-unit bar is centred on the line at 78% of the button height and spans the middle
    // half of its width. A 40-unit button at y 0 gives a bar top of 29.9.
    const auto barTop = button.getY() + 0.78f * button.getHeight() - 1.3f;
    const juce::Rectangle<float> bar (button.getX() + 0.25f * button.getWidth(), barTop, 0.5f * button.getWidth(), 2.6f);

    const auto slot = bar.expanded (1.0f);
    g.setColour (juce::Colour (0xFF080605));
    g.fillRoundedRectangle (slot, 1.8f);
    g.setColour (palette::highlight.withAlpha (0.06f));
    g.drawLine (slot.getX() + 1.5f, slot.getBottom() + 0.4f, slot.getRight() - 1.5f, slot.getBottom() + 0.4f, 0.6f);

    // A 13% wash shows the unlit tint; the live layer lights this same bar.
    g.setColour (tint.withAlpha (0.13f));
    g.fillRoundedRectangle (bar, 1.2f);
}

void drawHairline (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to)
{
    // A line that is closer to vertical gets its lit twin one unit to the right, and a flatter
    // line gets it one unit below.
    const auto vertical = std::abs (to.x - from.x) < std::abs (to.y - from.y);
    const auto step = vertical ? juce::Point<float> (1.0f, 0.0f) : juce::Point<float> (0.0f, 1.0f);

    g.setColour (juce::Colour (0xFF040303).withAlpha (0.85f));
    g.drawLine ({ from, to }, 1.0f);
    g.setColour (palette::hairline);
    g.drawLine ({ from + step, to + step }, 1.0f);
}
}
