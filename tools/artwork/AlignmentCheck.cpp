// Not part of the embedded artwork: a picture of the live layers' geometry over the artwork, in
// one busy state (every knob at 70 %, every light lit, popups open), so that misalignments
// between the two show at a glance. It follows the editor's painting rules, not its code.

#include "tools/artwork/Artwork.h"

#include "editor/ControlMap.h"
#include "tools/artwork/Text.h"

#include <cmath>

namespace artwork
{
namespace
{
    // Amber colours most lit elements; ink is the popup text colour.
    const juce::Colour amber { 0xFFFFA24A };
    const juce::Colour ink { 0xFFF8ECE0 };

    // Gives the point at distance from (cx, cy) in the direction angle, measured clockwise from
    // straight up with y growing downward. Angle 0 gives (cx, cy - distance).
    juce::Point<float> clockPoint (float cx, float cy, float angle, float distance)
    {
        return { cx + distance * std::sin (angle), cy - distance * std::cos (angle) };
    }

    // Draws the lit indicator bar of a button: half the button's width, centred horizontally, with
    // its top 0.78 of the height down less 1.3. A translucent rounded rectangle 5 units wider and
    // 5 taller sits behind it as glow.
    void drawLitBar (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour colour)
    {
        const auto bw = 0.5f * b.getWidth();
        const auto bx = b.getX() + 0.25f * b.getWidth();
        const auto by = b.getY() + 0.5f * b.getHeight() + 0.28f * b.getHeight() - 1.3f;
        g.setColour (colour.withAlpha (0.35f));
        g.fillRoundedRectangle (bx - 2.5f, by - 2.5f, bw + 5.0f, 7.6f, 2.5f);
        g.setColour (colour);
        g.fillRoundedRectangle (bx, by, bw, 2.6f, 1.2f);
    }

    void drawKnobs (juce::Graphics& g)
    {
        for (const auto id : kui::knobIds)
        {
            const auto k = kui::getKnobInfo (id);
            // A radius above 40 selects the thicker strokes for both the arc and the pointer.
            const auto large = k.radius > 40.0f;
            const auto colour = id == kui::ControlIds::outKnob ? juce::Colour (0xFFFF6A3D) : amber;
            // 0.7 of a sweep that runs from -2.3561945 at 0 to +2.3561945 at 1 (0 or 4.712389,
            // minus 2.3561945). This gives about 0.9425 rad for every knob, the picture's 70 %
            // state.
            const auto angle = 0.7f * 4.712389f - 2.3561945f;
            const auto bipolar = kui::isBipolarKnob (id);

            juce::Path arc;
            // The value arc sits 8 units outside the knob. Bipolar knobs start it at 0, straight
            // up; the others start it at the sweep's start. Both end at the pointer angle.
            arc.addCentredArc (k.centreX, k.centreY, k.radius + 8.0f, k.radius + 8.0f, 0.0f,
                               bipolar ? 0.0f : -2.3561945f, angle, true);
            // A wide translucent stroke goes first, then a thin opaque one on top of it, giving
            // the glow.
            g.setColour (colour.withAlpha (0.3f));
            g.strokePath (arc, juce::PathStrokeType (large ? 5.0f : 4.0f));
            g.setColour (colour);
            g.strokePath (arc, juce::PathStrokeType (large ? 2.6f : 2.2f));

            g.setColour (juce::Colour (0xF2FFFFFF));
            // The pointer runs from 22 % to 72 % of the radius along the same angle as the arc's
            // end.
            g.drawLine ({ clockPoint (k.centreX, k.centreY, angle, 0.22f * k.radius),
                          clockPoint (k.centreX, k.centreY, angle, 0.72f * k.radius) },
                        large ? 3.0f : 2.2f);
        }
    }

    void drawPopup (juce::Graphics& g, const Fonts& fonts, int id, const juce::String& text)
    {
        const auto k = kui::getKnobInfo (id);
        const auto font = makeFont (fonts.mono, 10.0f);
        // The box is the text width plus 9 units each side, centred under the knob and 26 units
        // below its lower edge.
        const auto w = font.getStringWidthFloat (text) + 18.0f;
        const juce::Rectangle<float> box (k.centreX - w / 2.0f, k.centreY + k.radius + 26.0f, w, 20.0f);
        g.setColour (juce::Colour (0xF2070504));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (amber.withAlpha (0.5f));
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
        g.setColour (ink);
        g.setFont (font);
        g.drawText (text, box, juce::Justification::centred, false);
    }

    void drawNeedleMeter (juce::Graphics& g, const Fonts& fonts, juce::Point<float> c, float value)
    {
        const auto r = 170.0f;
        // Maps a meter value v in 0..1 to a point at distance d from the pivot. The angle is (100v
        // - 140) degrees: -140° at 0, -40° at 1, and -56° at 0.84. With y growing downward,
        // negative angles lie above the pivot, so the scale is a 100° arc over it.
        const auto at = [c] (float v, float d)
        {
            const auto theta = (100.0f * v - 140.0f) * 3.1415927f / 180.0f;
            return juce::Point<float> (c.x + d * std::cos (theta), c.y + d * std::sin (theta));
        };

        juce::Path scale;
        // 61 points make a smooth polyline along the scale arc.
        for (int i = 0; i <= 60; ++i)
            i == 0 ? scale.startNewSubPath (at (0.0f, r)) : scale.lineTo (at ((float) i / 60.0f, r));
        g.setColour (juce::Colour (0x73F8ECE0));
        g.strokePath (scale, juce::PathStrokeType (1.0f));

        juce::Path red;
        // A red band from 0.84 to the end of the scale, 3 units outside it.
        for (int j = 0; j <= 20; ++j)
            j == 0 ? red.startNewSubPath (at (0.84f, r + 3.0f)) : red.lineTo (at (0.84f + 0.16f * (float) j / 20.0f, r + 3.0f));
        g.setColour (juce::Colour (0xCCFF5A3D));
        g.strokePath (red, juce::PathStrokeType (3.5f));

        g.setColour (juce::Colour (0x40F8ECE0));
        // 41 minor ticks, one every 1/40 of the scale.
        for (int k = 0; k <= 40; ++k)
            g.drawLine ({ at ((float) k / 40.0f, r), at ((float) k / 40.0f, r + 5.0f) }, 0.8f);

        const float positions[] = { 0.0f, 0.28f, 0.4f, 0.5f, 0.62f, 0.76f, 0.84f, 1.0f };
        const char* labels[] = { "-20", "-10", "-7", "-5", "-3", "-1", "0", "+3" };
        g.setFont (makeFont (fonts.mono, 10.5f));
        for (int i = 0; i < 8; ++i)
        {
            // Labels at or beyond 0.84, the start of the red band, are drawn red.
            g.setColour (positions[i] >= 0.84f ? juce::Colour (0xFFFF5A3D) : juce::Colour (0xCCF8ECE0));
            g.drawLine ({ at (positions[i], r - 2.0f), at (positions[i], r + 11.0f) }, 1.5f);
            g.drawText (labels[i], juce::Rectangle<float> (40.0f, 14.0f).withCentre (at (positions[i], r + 25.0f)),
                        juce::Justification::centred, false);
        }

        // The saved state restores the clip when the function returns, so only the needle is
        // confined to the fixed clip rectangle.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (57, 147, 1186, 276);
        g.setColour (juce::Colour (0x40FFA24A));
        // The needle runs from 16 units off the pivot to 9 beyond the scale: a 6-wide glow first,
        // then a 2-wide core.
        g.drawLine ({ at (value, 16.0f), at (value, r + 9.0f) }, 6.0f);
        g.setColour (juce::Colour (0xFFFFB36A));
        g.drawLine ({ at (value, 16.0f), at (value, r + 9.0f) }, 2.0f);
    }

    void drawMeterPanel (juce::Graphics& g, const Fonts& fonts)
    {
        const auto p = kui::meterPanelBounds;
        // A radial gradient (last argument true) centred at (650, 425) that becomes transparent
        // 400 units above.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x1FFF8C3C), 650.0f, 425.0f,
                                                 juce::Colour (0x00000000), 650.0f, 25.0f, true));
        g.fillRect (p.reduced (2.0f));

        // Two meters, 185 units in from each side; the left needle shows 0.8 and the right 0.55.
        drawNeedleMeter (g, fonts, { p.getX() + 185.0f, p.getY() + 295.0f }, 0.8f);
        drawNeedleMeter (g, fonts, { p.getRight() - 185.0f, p.getY() + 295.0f }, 0.55f);

        const auto labelFont = makeFont (fonts.mono, 10.0f, 0.45f);
        drawLine (g, utf8 ("REDUCCIÓN"), { p.getX() + 28.0f, p.getBottom() - 28.0f, 200.0f, 16.0f }, labelFont, amber,
                  juce::Justification::centredLeft);
        drawLine (g, "SALIDA", { p.getRight() - 228.0f, p.getBottom() - 28.0f, 200.0f, 16.0f }, labelFont, amber,
                  juce::Justification::centredRight);

        const juce::Rectangle<float> graph (415.0f, 175.0f, 470.0f, 220.0f);
        g.setColour (juce::Colour (0x2EFFA24A));
        g.drawRect (graph, 1.0f);
        g.setColour (juce::Colour (0x0DFFFFFF));
        // Three grid lines at the quarter heights of the graph.
        for (int i = 1; i <= 3; ++i)
            g.fillRect (graph.getX(), graph.getY() + graph.getHeight() * (float) i / 4.0f, graph.getWidth(), 1.0f);

        drawLine (g, utf8 ("REDUCCIÓN EN EL TIEMPO"), { 424.0f, 181.0f, 300.0f, 14.0f }, makeFont (fonts.mono, 9.0f, 0.35f),
                  juce::Colour (0xB2FFA24A), juce::Justification::centredLeft);
        drawLine (g, "-3.4 dB", { 755.0f, 179.0f, 121.0f, 22.0f }, makeFont (fonts.mono, 16.0f, 0.1f),
                  juce::Colour (0xFFFFD2A8), juce::Justification::centredRight);

        juce::Path trace;
        for (int i = 0; i < 480; ++i)
        {
            // 480 points spread from x 417 to 883, since i = 479 adds the full 466. q runs from 1
            // to 7, so y = 209 + 10q stays between 219 and 279, inside the graph.
            const auto x = 417.0f + (float) i * 466.0f / 479.0f;
            const auto q = 4.0f + 3.0f * std::sin ((float) i * 0.05f);
            const auto y = 209.0f + 180.0f * q / 18.0f;
            i == 0 ? trace.startNewSubPath (x, y) : trace.lineTo (x, y);
        }
        g.setColour (juce::Colour (0xFFFFB36A));
        g.strokePath (trace, juce::PathStrokeType (1.5f));

        const char* tabs[] = { "GR", "SALIDA", "ENTRADA" };
        for (int k = 0; k < 3; ++k)
        {
            const auto tab = kui::getMeterTabBounds (k);
            // Tab 1 is drawn as the selected one: filled, amber outline and brighter text.
            if (k == 1)
            {
                g.setColour (juce::Colour (0x1FFF8C3C));
                g.fillRect (tab);
            }
            g.setColour (k == 1 ? amber : juce::Colour (0x2EFFFFFF));
            g.drawRect (tab, 0.8f);
            drawLine (g, tabs[k], tab, makeFont (fonts.mono, 7.5f, 0.2f),
                      k == 1 ? juce::Colour (0xFFFFD2A8) : juce::Colour (0x8CE8DED2));
        }
    }

    void drawHeader (juce::Graphics& g, const Fonts& fonts)
    {
        const auto box = kui::presetBoxBounds;
        drawLine (g, "PRESET", { box.getX() + 11.0f, box.getY() + 6.0f, box.getWidth() - 22.0f, 12.0f },
                  makeFont (fonts.mono, 8.5f, 0.35f), juce::Colour (0x99FFA24A), juce::Justification::centredLeft);
        drawLine (g, "Voz principal calida", { box.getX() + 11.0f, box.getY() + 22.0f, 310.0f, 34.0f },
                  makeFont (fonts.light, 21.0f), juce::Colour (0xEBF8ECE0), juce::Justification::centredLeft);
        // The two arrow glyphs, given as UTF-8 bytes to utf8.
        for (int which = 0; which < 2; ++which)
            drawLine (g, utf8 (which == 0 ? "\xe2\x80\xb9" : "\xe2\x80\xba"), kui::getPresetArrowBounds (which),
                      makeFont (fonts.light, 26.0f), juce::Colour (0x99FFA24A));
        drawLine (g, "GUARDADO", { box.getRight() - 260.0f, box.getY() + 52.0f, 250.0f, 14.0f },
                  makeFont (fonts.mono, 8.5f, 0.2f), juce::Colour (0xFF7AFFC4), juce::Justification::centredRight);

        // Top button 0 is lit amber and labelled in its top 21 units; buttons 1 and 2 are lit in
        // other colours.
        drawLitBar (g, kui::getTopButtonBounds (0), amber);
        drawLine (g, "A", kui::getTopButtonBounds (0).withHeight (21.0f), makeFont (fonts.medium, 14.0f),
                  juce::Colour (0xD9F8ECE0));
        drawLitBar (g, kui::getTopButtonBounds (1), juce::Colour (0xFF7AFFC4));
        drawLitBar (g, kui::getTopButtonBounds (2), juce::Colour (0xFFFF5A3D));
        g.setColour (juce::Colour (0x99F8ECE0));
        // Three dots 6 units apart, centred on x 1515.
        for (int k = -1; k <= 1; ++k)
            g.fillEllipse (1515.0f + 6.0f * (float) k - 1.6f, 56.4f, 3.2f, 3.2f);
    }

    void drawControls (juce::Graphics& g, const Fonts& fonts)
    {
        drawLine (g, "AUTO +3.5 dB", { 1347.5f, 482.0f, 140.0f, 14.0f }, makeFont (fonts.mono, 9.0f, 0.2f),
                  amber.withAlpha (0.75f));

        // Group g lights option g, so each choice group shows a different selected index.
        for (int group = 0; group < 3; ++group)
            drawLitBar (g, kui::getChoiceButtonBounds (group, group), amber);
        drawLitBar (g, kui::getAutogainButtonBounds (0), amber);

        const auto c = kui::analogSwitchCentre;
        // A radial glow 40 units in radius around the analog switch, with a 24-unit lamp on top.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x73FFA24A), c.x, c.y, juce::Colour (0x00FFA24A), c.x + 40.0f, c.y, true));
        g.fillEllipse (c.x - 40.0f, c.y - 40.0f, 80.0f, 80.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFFFD2A8), c.x - 3.0f, c.y - 4.0f,
                                                 juce::Colour (0xFFFF6A3D), c.x + 12.0f, c.y + 12.0f, true));
        g.fillEllipse (c.x - 12.0f, c.y - 12.0f, 24.0f, 24.0f);

        g.setColour (amber.withAlpha (0.25f));
        g.drawRoundedRectangle (kui::getChoiceButtonBounds (1, 2).expanded (2.0f), 7.0f, 1.0f);

        const juce::Colour segmentColours[] = { amber, juce::Colour (0xFFFFD27A), juce::Colour (0xFFFF5A3D) };
        // Column 0 has 22 segments and column 1 has 18. Index 20 and up is red, 17–19 yellow, the
        // rest amber, so column 1 reaches yellow only at its top segment, j = 17.
        for (int column = 0; column < 2; ++column)
            for (int j = 0; j < (column == 0 ? 22 : 18); ++j)
            {
                g.setColour (segmentColours[j >= 20 ? 2 : (j >= 17 ? 1 : 0)]);
                g.fillRect (kui::getPeakSegmentBounds (column, j));
            }

        // The popups are drawn last, over the knobs they belong to.
        drawPopup (g, fonts, 102, "Ratio: 4.0:1");
        drawPopup (g, fonts, 111, "Mezcla: 100 %");
        drawPopup (g, fonts, 113, "Enlace L/R: 100 %");
    }
}

juce::Image drawAlignmentCheck (const juce::Image& artwork, const Fonts& fonts)
{
    // Draws on a copy, so the artwork passed in is left untouched.
    auto image = artwork.createCopy();
    juce::Graphics g (image);
    // Every coordinate below is in layout units, scaled to image pixels here.
    g.addTransform (juce::AffineTransform::scale (pixelsPerUnit));

    // Paint order matters: each layer covers the ones drawn before it.
    drawHeader (g, fonts);
    drawMeterPanel (g, fonts);
    drawKnobs (g);
    drawControls (g, fonts);
    return image;
}
}
