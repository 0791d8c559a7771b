#include "tools/artwork/Artwork.h"

#include "editor/ControlMap.h"

namespace artwork
{
namespace
{
juce::Typeface::Ptr loadFont (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
}

Fonts loadFonts (const juce::File& folder)
{
    return { loadFont (folder.getChildFile ("Jura-Light.ttf")),
             loadFont (folder.getChildFile ("Jura-Medium.ttf")),
             loadFont (folder.getChildFile ("GeistMono-Regular.ttf")) };
}

juce::Image drawArtwork (const Fonts&)
{
    juce::Image image (juce::Image::RGB, imageWidth, imageHeight, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pixelsPerUnit));

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFF15110E), 0.0f,
                                                       juce::Colour (0xFF0B0908), kui::designHeight));
    g.fillRect (0.0f, 0.0f, kui::designWidth, kui::designHeight);

    g.setColour (juce::Colour (0xFF070505));
    g.fillRoundedRectangle (kui::meterPanelBounds, 8.0f);
    g.fillRoundedRectangle (kui::presetBoxBounds, 6.0f);

    for (const auto id : kui::knobIds)
    {
        const auto knob = kui::getKnobInfo (id);
        g.setColour (juce::Colour (0xFF221B16));
        g.fillEllipse (knob.centreX - knob.radius, knob.centreY - knob.radius, knob.radius * 2.0f, knob.radius * 2.0f);
    }

    return image;
}

bool writeJpeg (const juce::Image& image, const juce::File& target)
{
    const auto temporary = target.getSiblingFile (target.getFileName() + ".part");
    temporary.deleteFile();

    {
        juce::FileOutputStream stream (temporary);
        if (! stream.openedOk())
            return false;

        juce::JPEGImageFormat jpeg;
        jpeg.setQuality (0.9f);
        if (! jpeg.writeImageToStream (image, stream))
            return false;
    }

    return temporary.moveFileTo (target);
}
}
