// Draws the editor's static artwork and writes it as the JPEG that the build embeds.
// Usage: zirno_artwork FONT_FOLDER OUTPUT.jpg [--png PREVIEW.png] [--check CHECK.png]
//   --png    also writes the artwork losslessly, to look at it
//   --check  also writes the artwork with the live layers' geometry drawn over it

#include "tools/artwork/Artwork.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc < 3 || argc % 2 == 0)
    {
        std::cerr << "usage: zirno_artwork FONT_FOLDER OUTPUT.jpg [--png PREVIEW.png] [--check CHECK.png]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;  // fonts need JUCE's platform set-up
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto fontFolder = cwd.getChildFile (argv[1]);
    const auto output = cwd.getChildFile (argv[2]);

    juce::File preview, check;
    for (int i = 3; i + 1 < argc; i += 2)
    {
        const juce::String flag (argv[i]);
        if (flag == "--png")
            preview = cwd.getChildFile (argv[i + 1]);
        else if (flag == "--check")
            check = cwd.getChildFile (argv[i + 1]);
        else
        {
            std::cerr << "zirno_artwork: unknown option " << argv[i] << "\n";
            return 2;
        }
    }

    const auto fonts = artwork::loadFonts (fontFolder);
    if (! fonts.isComplete())
    {
        std::cerr << "zirno_artwork: cannot load the fonts in " << fontFolder.getFullPathName() << "\n";
        return 1;
    }

    const auto image = artwork::drawArtwork (fonts);
    if (! artwork::writeJpeg (image, output))
        return 1;

    if (preview != juce::File() && ! artwork::writePng (image, preview))
        return 1;

    if (check != juce::File() && ! artwork::writePng (artwork::drawAlignmentCheck (image, fonts), check))
        return 1;

    return 0;
}
