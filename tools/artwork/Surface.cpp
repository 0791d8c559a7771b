#include "tools/artwork/Parts.h"

#include "editor/ControlMap.h"
#include "tools/artwork/Materials.h"
#include "tools/artwork/Palette.h"

namespace artwork
{
namespace
{
    // Fine grain with a hint of horizontal brushing. A fixed seed keeps the picture the same
    // from build to build.
    void addGrain (juce::Image& image)
    {
        juce::Random random (0x5a17b0);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        float streak = 0.0f;
        for (int y = 0; y < pixels.height; ++y)
        {
            streak = streak * 0.7f + (random.nextFloat() - 0.5f) * 0.9f;
            auto* pixel = pixels.getLinePointer (y);

            for (int x = 0; x < pixels.width; ++x, pixel += pixels.pixelStride)
            {
                const auto noise = (random.nextFloat() + random.nextFloat() - 1.0f) * 3.2f + streak;
                const auto offset = juce::roundToInt (noise);
                for (int channel = 0; channel < 3; ++channel)
                    pixel[channel] = (juce::uint8) juce::jlimit (0, 255, pixel[channel] + offset);
            }
        }
    }
}

void drawSurface (juce::Image& image)
{
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (pixelsPerUnit));
        const juce::Rectangle<float> all (0.0f, 0.0f, kui::designWidth, kui::designHeight);

        g.setGradientFill (juce::ColourGradient::vertical (palette::surfaceTop, 0.0f, palette::surfaceBottom, kui::designHeight));
        g.fillRect (all);

        // Soft light from the top left.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFFFE2C4).withAlpha (0.055f), 260.0f, 60.0f,
                                                 juce::Colour (0xFFFFE2C4).withAlpha (0.0f), 1250.0f, 700.0f, true));
        g.fillRect (all);

        // Edges fall off into shade.
        g.setGradientFill (juce::ColourGradient (palette::shadow.withAlpha (0.0f), 800.0f, 450.0f,
                                                 palette::shadow.withAlpha (0.4f), 800.0f + 1050.0f, 450.0f, true));
        g.fillRect (all);

        // A lit top edge and a dark bottom edge, like the chamfer of a machined plate.
        g.setColour (palette::highlight.withAlpha (0.07f));
        g.fillRect (0.0f, 0.0f, kui::designWidth, 1.0f);
        g.setColour (palette::shadow.withAlpha (0.5f));
        g.fillRect (0.0f, kui::designHeight - 1.5f, kui::designWidth, 1.5f);
    }

    addGrain (image);
}

void drawSectionLines (juce::Graphics& g)
{
    constexpr float leftEdge = 55.0f;
    const auto panelRight = kui::meterPanelBounds.getRight();

    drawHairline (g, { 40.0f, 118.0f }, { kui::designWidth - 40.0f, 118.0f });  // header
    drawHairline (g, { leftEdge, 470.0f }, { panelRight, 470.0f });             // meter panel | knob row
    drawHairline (g, { leftEdge, 772.0f }, { panelRight, 772.0f });             // knob row | bottom row

    // The output stage has a plate of its own, a shade lighter, as one module of the instrument.
    const auto plate = outputPlateBounds();
    juce::Path shape;
    shape.addRoundedRectangle (plate, 8.0f);
    drawSoftShadow (g, shape, 0.45f, 10, 3);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFF1A1512), plate.getY(),
                                                       juce::Colour (0xFF0F0C0A), plate.getBottom()));
    g.fillPath (shape);
    g.setGradientFill (juce::ColourGradient::vertical (palette::highlight.withAlpha (0.09f), plate.getY(),
                                                       palette::highlight.withAlpha (0.01f), plate.getY() + 200.0f));
    g.strokePath (shape, juce::PathStrokeType (0.8f));

    drawHairline (g, { plate.getX() + 15.0f, 578.0f }, { plate.getRight() - 15.0f, 578.0f });  // make-up | mix and trim
    drawHairline (g, { plate.getX() + 15.0f, 772.0f }, { plate.getRight() - 15.0f, 772.0f });  // mix and trim | analog
}

juce::Rectangle<float> outputPlateBounds()
{
    return { 1272.0f, kui::meterPanelBounds.getY(), 290.0f, 800.0f };
}
}
