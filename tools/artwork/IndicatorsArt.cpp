/*
 * Paints the unlit parts of the peak meter and of the analog lamp. Both peak columns share one
 * recess. Each segment gets a dim wash of the colour it shows when lit, and the columns get
 * channel letters and a dB legend. The lamp gets a shadowed metal bezel, a dark well, an unlit
 * lens and its caption. Every position comes from kui, so the live layer lights exactly these
 * spots.
 */
#include "tools/artwork/Parts.h"

#include "editor/ControlMap.h"
#include "tools/artwork/Materials.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/Text.h"

namespace artwork
{
namespace
{
    // The colour a segment takes when lit: amber, then yellow near the top, red at the top.
    juce::Colour segmentColour (int segment)
    {
        // Segments from 20 upward are red, 17 to 19 are yellow, and all lower segments are amber.
        if (segment >= 20)
            return palette::red;
        return segment >= 17 ? palette::yellow : palette::amber;
    }

    void drawPeakColumns (juce::Graphics& g, const Fonts& fonts)
    {
        // The recess box is the union of column 0's last cell and column 1's first cell. That box
        // is padded by 4.5 units across and 4 units down.
        const auto top = kui::getPeakSegmentBounds (0, kui::peakSegmentCount - 1);
        const auto bottom = kui::getPeakSegmentBounds (1, 0);
        drawRecess (g, top.getUnion (bottom).expanded (4.5f, 4.0f), 3.0f, juce::Colour (0xFF060504));

        for (int column = 0; column < 2; ++column)
            for (int segment = 0; segment < kui::peakSegmentCount; ++segment)
            {
                const auto cell = kui::getPeakSegmentBounds (column, segment);
                // Each cell gets an opaque dark base and then a 12% wash of its lit colour, so the
                // unlit meter still hints at its colour bands.
                g.setColour (juce::Colour (0xFF14100D));
                g.fillRect (cell);
                g.setColour (segmentColour (segment).withAlpha (0.12f));
                g.fillRect (cell);
            }

        const auto mono = makeFont (fonts.mono, 9.0f);
        const auto legend = palette::ink.withAlpha (palette::quietAlpha);
        for (int column = 0; column < 2; ++column)
        {
            const auto cell = kui::getPeakSegmentBounds (column, 0);
            drawLine (g, column == 0 ? "L" : "R", { cell.getCentreX() - 8.0f, bottom.getBottom() + 6.0f, 16.0f, 10.0f },
                      mono, legend);
        }

        // Each mark sits at the top segment a peak of that level lights: (level + 48) / 48 of 22.
        struct Mark { const char* text; int segment; };
        // For example, 0 dB lights all 22 segments, so its mark sits at the top index 21. At -24
        // dB, 24/48 of 22 gives 11 lit segments, so the top index is 10.
        const Mark marks[] = { { "0", 21 }, { "-12", 16 }, { "-24", 10 }, { "-48", 0 } };
        for (const auto& mark : marks)
        {
            const auto cell = kui::getPeakSegmentBounds (0, mark.segment);
            // Each label is right-aligned in a 29-unit box that ends 7 units left of column 0,
            // vertically centred on its segment.
            drawLine (g, mark.text, { cell.getX() - 36.0f, cell.getCentreY() - 5.0f, 29.0f, 10.0f }, mono, legend,
                      juce::Justification::centredRight);
        }
    }

    void drawAnalogSocket (juce::Graphics& g, const Fonts& fonts)
    {
        const auto centre = kui::analogSwitchCentre;
        // Builds square bounds of a given radius around the switch centre, so every ring shares
        // one centre.
        const auto circle = [centre] (float radius)
        { return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre); };

        juce::Path bezel;
        bezel.addEllipse (circle (21.0f));
        // The shadow is drawn first, so the ring fills over its inner part and only the soft edge
        // and the 3-pixel drop show.
        drawSoftShadow (g, bezel, 0.7f, 6, 3);

        // A machined metal ring, lit from the top left.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF3D342D), centre.x - 15.0f, centre.y - 17.0f,
                                                 juce::Colour (0xFF100D0B), centre.x + 14.0f, centre.y + 17.0f, false));
        g.fillPath (bezel);
        g.setColour (palette::shadow.withAlpha (0.7f));
        // A dark outline 0.2 units outside the bezel's radius sharpens its rim against the shadow.
        g.drawEllipse (circle (21.2f), 0.8f);

        // The recess where the lamp sits, a little wider than the lit dot.
        const auto well = circle (15.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF020202), centre.x, centre.y - 15.0f,
                                                 juce::Colour (0xFF0E0B09), centre.x, centre.y + 15.0f, false));
        g.fillEllipse (well);
        g.setColour (palette::highlight.withAlpha (0.08f));
        g.drawEllipse (well.expanded (0.6f), 0.7f);

        // The unlit lens: dark glass with a trace of the lamp's colour and a small reflection.
        const auto lens = circle (11.0f);
        // A radial gradient, centred up and to the left of the lamp, keeps a warm trace at the
        // middle that darkens outward.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2A1A10), centre.x - 3.0f, centre.y - 4.0f,
                                                 juce::Colour (0xFF0C0806), centre.x + 6.0f, centre.y + 9.0f, true));
        g.fillEllipse (lens);
        g.setColour (palette::highlight.withAlpha (0.12f));
        g.fillEllipse (centre.x - 6.0f, centre.y - 7.0f, 5.0f, 3.0f);

        drawLine (g, utf8 ("ANALÓGICO"), { centre.x - 70.0f, centre.y + 36.0f, 140.0f, 15.0f },
                  makeFont (fonts.medium, 13.0f, 0.25f), palette::ink.withAlpha (palette::captionAlpha));
    }
}

void drawIndicatorsArt (juce::Graphics& g, const Fonts& fonts)
{
    drawPeakColumns (g, fonts);
    drawAnalogSocket (g, fonts);
}
}
