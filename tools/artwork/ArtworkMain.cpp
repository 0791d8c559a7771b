// Draws the editor's static artwork and writes it as the JPEG that the build embeds.
// Usage: zirno_artwork FONT_FOLDER OUTPUT.jpg

#include "tools/artwork/Artwork.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: zirno_artwork FONT_FOLDER OUTPUT.jpg\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;  // fonts need JUCE's platform set-up
    const juce::File fontFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    const auto fonts = artwork::loadFonts (fontFolder);
    if (! fonts.isComplete())
    {
        std::cerr << "zirno_artwork: cannot load the fonts in " << fontFolder.getFullPathName() << "\n";
        return 1;
    }

    const auto image = artwork::drawArtwork (fonts);
    return artwork::writeJpeg (image, output) ? 0 : 1;
}
