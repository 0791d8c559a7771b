#include "editor/Content.h"
#include "editor/Drawing.h"

#include "processor/ZirnoProcessor.h"

#include <cmath>

namespace kui
{
void Content::paint (juce::Graphics& g)
{
    // The artwork is resampled only when the device pixel scale moves: every other frame draws
    // it one image pixel per device pixel.
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (cachedBackground.isNull() || std::abs (pixelScale - cachedBackgroundScale) > 0.01f)
    {
        cachedBackgroundScale = pixelScale;
        const auto width = (int) std::nearbyint (designWidth * pixelScale);
        const auto height = (int) std::nearbyint (designHeight * pixelScale);

        if (assets->backgroundImage.isValid())
            cachedBackground = assets->backgroundImage.rescaled (width, height, juce::Graphics::highResamplingQuality);
        else
            cachedBackground = juce::Image (juce::Image::RGB, width, height, true);
    }

    if (cachedBackground.isValid())
        g.drawImageTransformed (cachedBackground, juce::AffineTransform::scale (1.0f / cachedBackgroundScale));

    drawHeader (g);
    drawMeterPanel (g);
}
}
