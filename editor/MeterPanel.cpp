/*
 * Paints the meter panel in two layers. The static layer holds the background glow, both VU
 * scales, and the graph frame with its grid and title. The live layer holds the needles and their
 * labels, the current reduction readout, the history traces and their dB marks, the meter mode
 * tabs and the bypass banner. Live values come from the processor's atomics and history rings on
 * each paint. All positions derive from meterPanelBounds through the shared constants below.
 */
#include "editor/Content.h"
#include "editor/Drawing.h"
#include "editor/Palette.h"
#include "editor/VuMeter.h"

#include "processor/HistoryRing.h"
#include "processor/ParameterIds.h"
#include "processor/ValueTexts.h"
#include "processor/ZirnoProcessor.h"

#include <algorithm>
#include <cmath>

namespace kui
{
namespace
{
    // Indexed by meter mode: 0 is gain reduction, 1 is output, 2 is input, the same order
    // getRightMeterLabel uses.
    constexpr const char* tabTexts[] = { "GR", "SALIDA", "ENTRADA" };

    // The graph's frame, and the trace area inside it (the title and readout sit above it).
    const juce::Rectangle<float> graphFrame { meterPanelBounds.getX() + 360.0f, meterPanelBounds.getY() + 30.0f,
                                              meterPanelBounds.getWidth() - 720.0f, 220.0f };
    // The trace area is inset 2 on each side, 34 at the top to leave room for the title and
    // readout, and 6 at the bottom: with the 220 high frame, the traces get 180 units.
    const float traceLeft = graphFrame.getX() + 2.0f;
    const float traceWidth = graphFrame.getWidth() - 4.0f;
    const float traceTop = graphFrame.getY() + 34.0f;
    const float traceBottom = graphFrame.getBottom() - 6.0f;
    const float traceHeight = traceBottom - traceTop;

    // The full trace height stands for 18 dB of gain reduction, hanging down from the top.
    constexpr float traceRangeDb = 18.0f;

    juce::String getRightMeterLabel (int meterMode)
    {
        // Any mode other than 0 or 1 gets the input label.
        if (meterMode == 0)
            return juce::String::fromUTF8 ("REDUCCI\xc3\x93N");

        return meterMode == 1 ? "SALIDA" : "ENTRADA";
    }

    float traceX (int point)
    {
        // Point 0 lands on traceLeft and point historyLength - 1 on the right edge, so
        // historyLength must be above 1.
        return traceLeft + (float) point * traceWidth / (float) (historyLength - 1);
    }

    // The input peak rises at most three quarters of the trace height: 0 dB and louder.
    float inputPeakY (float peak)
    {
        // Silence and anything below -60 dB sit on the floor. For example, a peak of 0.1 is -20
        // dB, which gives m = 2/3 and rises half the trace height.
        const auto db = peak > 0.0f ? std::max (20.0f * std::log10 (peak), -60.0f) : -60.0f;
        const auto m = std::clamp ((db + 60.0f) / 60.0f, 0.0f, 1.0f);
        return traceBottom - traceHeight * m * 0.75f;
    }

    float gainReductionY (float db)
    {
        // 0 dB lies at the top and 18 dB or more at the bottom; 6 dB sits a third of the way down.
        // Negative values clamp to the top.
        return traceTop + traceHeight * std::clamp (db, 0.0f, traceRangeDb) / traceRangeDb;
    }

    void drawHistoryTraces (juce::Graphics& g, const HistoryPoints& points)
    {
        juce::Path inputArea;
        // The curve is closed back along the bottom edge, so the fill covers everything under the
        // input peaks.
        inputArea.startNewSubPath (traceLeft, traceBottom);
        for (int i = 0; i < historyLength; ++i)
            inputArea.lineTo (traceX (i), inputPeakY (points.inputPeak[(size_t) i]));
        inputArea.lineTo (traceLeft + traceWidth, traceBottom);
        inputArea.closeSubPath();
        g.setColour (juce::Colour (0x17F8ECE0));
        g.fillPath (inputArea);

        juce::Path reductionArea;
        juce::Path reductionLine;
        // The reduction area hangs from the top edge and closes back along it, so the fill lies
        // above the curve.
        reductionArea.startNewSubPath (traceLeft, traceTop);
        for (int i = 0; i < historyLength; ++i)
        {
            const juce::Point<float> point (traceX (i), gainReductionY (points.gainReductionDb[(size_t) i]));
            reductionArea.lineTo (point);

            // A separate open path keeps the stroke off the closing edges that the filled area
            // needs.
            if (i == 0)
                reductionLine.startNewSubPath (point);
            else
                reductionLine.lineTo (point);
        }
        reductionArea.lineTo (traceLeft + traceWidth, traceTop);
        reductionArea.closeSubPath();

        // A linear fade from strong at the top edge to almost clear at mid-height.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x99FF6A3D), 0.0f, traceTop,
                                                 juce::Colour (0x0AFFA24A), 0.0f, traceTop + traceHeight / 2.0f, false));
        g.fillPath (reductionArea);

        // A wide translucent stroke under a thin bright one gives the trace a glow.
        g.setColour (juce::Colour (0x4CFFA24A));
        g.strokePath (reductionLine, juce::PathStrokeType (4.0f));
        g.setColour (palette::needleAmber);
        g.strokePath (reductionLine, juce::PathStrokeType (1.5f));
    }

    // Both pivots sit 185 in from their side of the panel and 295 below its top, with a radius of
    // 170.
    const juce::Point<float> leftMeterCentre { meterPanelBounds.getX() + 185.0f, meterPanelBounds.getY() + 295.0f };
    const juce::Point<float> rightMeterCentre { meterPanelBounds.getRight() - 185.0f, meterPanelBounds.getY() + 295.0f };
    constexpr float meterRadius = 170.0f;
}

// The static layer goes first as a whole: the needles and the meter labels never reach the
// other meter's scale or the graph (the needles end short of x 380 and beyond x 920, the graph
// spans 415..885), so this order paints what the meter-by-meter order would.
void Content::drawMeterPanel (juce::Graphics& g)
{
    drawMeterPanelStatic (g);
    drawMeterPanelLive (g);
}

void Content::drawMeterPanelStatic (juce::Graphics& g)
{
    const auto panel = meterPanelBounds;

    // The final true makes the gradient radial, centred on the panel's bottom middle.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x1FFF8C3C), panel.getCentreX(), panel.getBottom(),
                                             juce::Colour (0x00000000), panel.getCentreX(), panel.getY() - 120.0f, true));
    g.fillRect (panel.reduced (2.0f));

    const auto scaleFont = assets->getMonoFont (10.5f);
    drawVuScale (g, scaleFont, leftMeterCentre, meterRadius);
    drawVuScale (g, scaleFont, rightMeterCentre, meterRadius);

    g.setColour (juce::Colour (0x2EFFA24A));
    g.drawRect (graphFrame, 1.0f);

    g.setColour (juce::Colour (0x0DFFFFFF));
    // Three faint grid lines, at one, two and three quarters of the frame's height.
    for (int i = 1; i <= 3; ++i)
        g.fillRect (graphFrame.getX(), graphFrame.getY() + graphFrame.getHeight() * (float) i / 4.0f,
                    graphFrame.getWidth(), 1.0f);

    drawStyledText (g, juce::String::fromUTF8 ("REDUCCI\xc3\x93N EN EL TIEMPO"),
                    { graphFrame.getX() + 9.0f, graphFrame.getY() + 6.0f, 300.0f, 14.0f }, assets->getMonoFont (9.0f),
                    juce::Colour (0xB2FFA24A), juce::Justification::centredLeft, 0.35f);
}

void Content::drawMeterPanelLive (juce::Graphics& g)
{
    const auto meterMode = getMeterMode();
    const auto labelFont = assets->getMonoFont (10.0f).withExtraKerningFactor (0.45f);

    // The left needle always shows gain reduction; only the right meter follows the meter mode.
    drawVuNeedle (g, leftMeterCentre, meterRadius, gainReductionNeedle);
    drawVuLabel (g, labelFont, juce::String::fromUTF8 ("REDUCCI\xc3\x93N"), true);
    drawVuNeedle (g, rightMeterCentre, meterRadius, levelNeedle);
    drawVuLabel (g, labelFont, getRightMeterLabel (meterMode), false);

    const auto reduction = processor.gainReductionDb.load();
    // Readings of 0.05 dB and below carry no minus sign.
    drawStyledText (g, (reduction > 0.05f ? "-" : "") + fixedPointText ((double) reduction, 1) + " dB",
                    { graphFrame.getRight() - 130.0f, graphFrame.getY() + 4.0f, 121.0f, 22.0f },
                    assets->getMonoFont (16.0f), palette::paleAmber, juce::Justification::centredRight, 0.1f);

    // The two history rings and the processor's write counter go to readHistory, which hands back
    // the per-point values the traces need.
    drawHistoryTraces (g, readHistory (processor.gainReductionHistory, processor.inputPeakHistory,
                                       processor.historyWriteCounter));

    g.setColour (juce::Colour (0x80E8DED2));
    g.setFont (assets->getMonoFont (8.5f));
    // Each label is centred on the y that gainReductionY gives its dB: 6 dB sits at traceTop +
    // traceHeight / 3, with the 14 high box moved up by 7.
    for (const int db : { 3, 6, 12 })
        g.drawText ("-" + juce::String (db),
                    juce::Rectangle<float> (graphFrame.getRight() - 34.0f,
                                            traceTop + traceHeight * (float) db / traceRangeDb - 7.0f, 28.0f, 14.0f),
                    juce::Justification::centredRight, false);

    const auto tabFont = assets->getMonoFont (7.5f).withExtraKerningFactor (0.2f);
    // The tab index is compared with the meter mode, and firstMeterTab + k is the tab's hover id.
    for (int k = 0; k < 3; ++k)
    {
        const auto tab = getMeterTabBounds (k);
        juce::Colour textColour;

        // The selected tab is filled and outlined in amber; the others only get an outline, with
        // their text brightening on hover.
        if (k == meterMode)
        {
            g.setColour (juce::Colour (0x1FFF8C3C));
            g.fillRect (tab);
            g.setColour (palette::amber);
            g.drawRect (tab, 0.8f);
            textColour = palette::paleAmber;
        }
        else
        {
            g.setColour (juce::Colour (0x2EFFFFFF));
            g.drawRect (tab, 0.8f);
            textColour = juce::Colour (hoveredControl == ControlIds::firstMeterTab + k ? 0xE6E8DED2 : 0x8CE8DED2);
        }

        g.setColour (textColour);
        g.setFont (tabFont);
        g.drawText (tabTexts[k], tab, juce::Justification::centred, false);
    }

    // Drawn last so the banner lies over the traces, near the bottom of the frame.
    if (isSwitchOn (ParameterIds::bypass))
    {
        g.setColour (juce::Colour (0xCCFF5A3D));
        g.setFont (assets->getMonoFont (18.0f).withExtraKerningFactor (0.5f));
        g.drawText ("BYPASS", juce::Rectangle<float> (graphFrame.getX(), graphFrame.getBottom() - 40.0f,
                                                      graphFrame.getWidth(), 30.0f),
                    juce::Justification::centred, false);
    }
}
}
