/*
 * Loads the three typefaces, paints the whole picture into one software image, and writes it out
 * as JPEG or PNG. drawArtwork paints the surface straight onto the image first. It then scales a
 * graphics context by pixelsPerUnit, so every later part draws in design units. The parts run in a
 * fixed order, and each one paints over those before it.
 */
#include "tools/artwork/Artwork.h"

#include "tools/artwork/Parts.h"

namespace artwork
{
namespace
{
juce::Typeface::Ptr loadFont (const juce::File& file)
{
    juce::MemoryBlock data;
    // A file that cannot be read yields a null typeface, which the caller detects through
    // Fonts::isComplete.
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

juce::Image drawArtwork (const Fonts& fonts)
{
    // A software image, so the picture never depends on a graphics driver.
    juce::Image image (juce::Image::RGB, imageWidth, imageHeight, true, juce::SoftwareImageType());
    // This call takes the image itself and runs before the context below exists, so the
    // design-unit scale does not apply to it.
    drawSurface (image);

    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.addTransform (juce::AffineTransform::scale (pixelsPerUnit));

    drawSectionLines (g);
    drawHeaderArt (g, fonts);
    drawMeterPanelArt (g);
    drawIndicatorsArt (g, fonts);
    drawButtonsArt (g, fonts);
    drawKnobsArt (g, fonts);
    return image;
}

bool writeJpeg (const juce::Image& image, const juce::File& target)
{
    // The JPEG is written to a sibling ".part" file, and the stream is closed at the end of the
    // inner scope. If opening or encoding fails, the function returns before the move and the
    // target is never touched.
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

bool writePng (const juce::Image& image, const juce::File& target)
{
    target.deleteFile();
    juce::FileOutputStream stream (target);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
}
