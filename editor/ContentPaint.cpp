#include "editor/Content.h"
#include "editor/Drawing.h"
#include "editor/LiveLayers.h"
#include "editor/Palette.h"

#include "processor/ParameterIds.h"
#include "processor/ValueTexts.h"
#include "processor/ZirnoProcessor.h"

#include <cmath>

namespace kui
{
namespace
{
    // The rectangle a hovered control's ring goes around; empty for controls with no ring.
    juce::Rectangle<float> getHoverRingTarget (int controlId)
    {
        const auto firstChoice = ControlIds::firstChoiceButton;
        if (controlId >= firstChoice && controlId < firstChoice + 9)
            return getChoiceButtonBounds ((controlId - firstChoice) / 3, (controlId - firstChoice) % 3);

        if (controlId == ControlIds::autogainOnButton)
            return getAutogainButtonBounds (0);

        if (controlId == ControlIds::autogainOffButton)
            return getAutogainButtonBounds (1);

        if (controlId == ControlIds::analogSwitch)
            return { 1392.5f, 805.0f, 50.0f, 50.0f };

        return {};
    }

    void drawAnalogIndicator (juce::Graphics& g)
    {
        g.setGradientFill (juce::ColourGradient (palette::amber.withAlpha (0.45f), 1417.5f, 830.0f,
                                                 palette::amber.withAlpha (0.0f), 1457.5f, 830.0f, true));
        g.fillEllipse (1377.5f, 790.0f, 80.0f, 80.0f);

        g.setGradientFill (juce::ColourGradient (palette::paleAmber, 1414.5f, 826.0f,
                                                 palette::hotOrange, 1429.5f, 842.0f, true));
        g.fillEllipse (1405.5f, 818.0f, 24.0f, 24.0f);
    }
}

void Content::paint (juce::Graphics& g)
{
    // The artwork is resampled only when the device pixel scale moves: every other frame draws
    // it one image pixel per device pixel.
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (cachedBackground.isNull() || std::abs (pixelScale - cachedBackgroundScale) > 0.01f)
    {
        cachedBackgroundScale = pixelScale;
        cachedBackdrop = {};
        const auto width = (int) std::nearbyint (designWidth * pixelScale);
        const auto height = (int) std::nearbyint (designHeight * pixelScale);

        if (assets->backgroundImage.isValid())
            cachedBackground = assets->backgroundImage.rescaled (width, height, juce::Graphics::highResamplingQuality);
        else
            cachedBackground = juce::Image (juce::Image::RGB, width, height, true);
    }

    // Most frames are painted at the very scale of the cache: they start from the artwork with
    // the meter panel's static layer already on it, drawn with this frame's transform, so the
    // pixels are those of drawing the layer anew. The header never reaches into the panel, so
    // it may go on after the layer. A frame at a slightly different scale (the cache is kept
    // through changes of up to 0.01) draws the layer itself, as sharp as the rest.
    const bool oneToOne = pixelScale == cachedBackgroundScale && cachedBackground.isValid();
    if (oneToOne && cachedBackdrop.isNull())
    {
        cachedBackdrop = cachedBackground.createCopy();
        juce::Graphics backdrop (cachedBackdrop);
        backdrop.addTransform (juce::AffineTransform::scale (pixelScale));
        drawMeterPanelStatic (backdrop);
    }

    const auto& base = oneToOne ? cachedBackdrop : cachedBackground;
    if (base.isValid())
        g.drawImageTransformed (base, juce::AffineTransform::scale (1.0f / cachedBackgroundScale));

    drawHeader (g);

    if (! oneToOne)
        drawMeterPanelStatic (g);

    drawMeterPanelLive (g);

    for (const auto id : knobIds)
        drawKnobValue (g, id, getKnobValue (getKnobInfo (id)));

    const bool autogain = isSwitchOn (ParameterIds::autogain);
    if (autogain && processor.autoMakeupDb.load() > 0.05f)
        drawStyledText (g, "AUTO +" + fixedPointText ((double) processor.autoMakeupDb.load(), 1) + " dB",
                        { 1347.5f, 482.0f, 140.0f, 14.0f }, assets->getMonoFont (9.0f),
                        palette::amber.withAlpha (0.75f), juce::Justification::centred, 0.2f);

    for (int group = 0; group < 3; ++group)
    {
        const auto selected = (int) getPlainValue (getChoiceGroupParameterId (group));
        for (int index = 0; index < 3; ++index)
            drawLed (g, getChoiceButtonBounds (group, index), palette::amber, index == selected);
    }

    drawLed (g, getAutogainButtonBounds (0), palette::amber, autogain);
    drawLed (g, getAutogainButtonBounds (1), palette::amber, ! autogain);

    if (isSwitchOn (ParameterIds::analog))
        drawAnalogIndicator (g);

    const auto ring = getHoverRingTarget (hoveredControl);
    if (! ring.isEmpty())
    {
        g.setColour (palette::amber.withAlpha (0.25f));
        g.drawRoundedRectangle (ring.expanded (2.0f), 7.0f, 1.0f);
    }

    drawPeakColumn (g, 0, processor.outputPeakLeft.load());
    drawPeakColumn (g, 1, processor.outputPeakRight.load());

    // During a drag the popup stays with the dragged knob, wherever the mouse is.
    const auto popupControl = dragControl >= 0 ? dragControl : hoveredControl;
    const auto knob = getKnobInfo (popupControl);
    if (knob.parameterId != nullptr)
    {
        if (const auto* parameter = processor.apvts.getParameter (knob.parameterId))
            drawValuePopup (g, knob, parameter->getName (40) + ": " + parameter->getCurrentValueAsText(),
                            assets->getMonoFont (10.0f));
    }
}
}
