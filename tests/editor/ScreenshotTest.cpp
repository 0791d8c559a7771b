// Pictures of the editor for a person to look at: the test run writes them into the build tree
// (screenshots/). With ZIRNO_DOCS_SCREENSHOT set to a file, the picture of the compressor at
// work goes there too: scripts/screenshot.sh makes docs/editor.png that way.
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/PaintScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

TEST (Screenshots, EditorInItsMainStates)
{
    struct Shot
    {
        const char* name;
        float scale;
        std::function<void (kui::Content&)> prepare;
    };
    const Shot shots[] = {
        { "fresh", 1.0f, [] (kui::Content&) {} },
        { "compressing", 1.0f, [] (kui::Content& c) { editortest::showCompressing (c); } },
        { "bypassed", 1.0f, [] (kui::Content& c)
          {
              editortest::showCompressing (c);
              editortest::setPlainValue (c.processor, ParameterIds::bypass, 1.0f);
          } },
        { "hover-popup", 1.0f, [] (kui::Content& c)
          {
              c.hoveredControl = kui::ControlIds::firstLargeKnob;
              c.processor.uiState.setProperty ("meter", 0, nullptr);
          } },
        { "compressing-small", 0.8f, [] (kui::Content& c) { editortest::showCompressing (c); } },
    };

    const juce::File folder (ZIRNO_SCREENSHOT_DIR);
    for (const auto& shot : shots)
    {
        editortest::ContentFixture fixture;
        shot.prepare (fixture.content);
        const auto image = editortest::paintContent (fixture.content, shot.scale);
        EXPECT_TRUE (writePng (image, folder.getChildFile (juce::String (shot.name) + ".png"))) << shot.name;

        const auto* docsTarget = std::getenv ("ZIRNO_DOCS_SCREENSHOT");
        if (docsTarget != nullptr && juce::String (shot.name) == "compressing")
        {
            EXPECT_TRUE (writePng (image, juce::File (docsTarget))) << docsTarget;
        }
    }
}
}
