// The editor window as a user meets it: the size it opens at from what was remembered, the
// scale it remembers after a resize, the GPU switch, and the two needles moved by its timer.
#include "editor/EditorSettings.h"
#include "editor/ZirnoEditor.h"
#include "processor/ZirnoProcessor.h"
#include "tests/editor/InteractionTestSupport.h"
#include "tests/editor/SettingsFiles.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <optional>

using editortest::putSettingsFile;
using editortest::settingsFile;

// One tick of the editor's 30 Hz timer, run when the test says so, and the component its OpenGL
// context renders.
struct ZirnoEditorTestAccess
{
    static void tick (ZirnoEditor& editor) { editor.timerCallback(); }
    static juce::Component* gpuTarget (ZirnoEditor& editor) { return editor.openGLContext.getTargetComponent(); }
};

namespace
{
// Counts the times a file in the user data folder is written or replaced.
class WriteCounter
{
public:
    explicit WriteCounter (const char* fileNameToWatch)
        : fileName (fileNameToWatch)
    {
        watch = inotify_add_watch (descriptor, getUserDataFolder().getFullPathName().toRawUTF8(),
                                   IN_CLOSE_WRITE | IN_MOVED_TO);
    }

    ~WriteCounter() { close (descriptor); }

    int count()
    {
        alignas (inotify_event) char buffer[8192];
        for (;;)
        {
            const auto length = read (descriptor, buffer, sizeof (buffer));
            if (length <= 0)
                return writes;

            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (buffer + at);
                if (event->len > 0 && fileName == event->name)
                    ++writes;
                at += (ssize_t) (sizeof (inotify_event) + event->len);
            }
        }
    }

    bool isWatching() const { return descriptor >= 0 && watch >= 0; }

private:
    juce::String fileName;
    int descriptor = inotify_init1 (IN_NONBLOCK);
    int watch = -1;
    int writes = 0;
};

struct EditorWindow : ::testing::Test
{
    void SetUp() override
    {
        editortest::clearSettingsFiles();
        putSettingsFile ("gpu.txt", "0");  // no OpenGL context unless a test asks for one
    }

    void TearDown() override
    {
        editor.reset();
        editortest::clearSettingsFiles();
    }

    ZirnoEditor& open()
    {
        editor = std::make_unique<ZirnoEditor> (processor);
        return *editor;
    }

    ZirnoProcessor processor;
    std::unique_ptr<ZirnoEditor> editor;
};
} // namespace

TEST_F (EditorWindow, OpensAtTheRememberedScaleWithinItsLimits)
{
    struct Case
    {
        std::optional<double> uiScale;
        const char* sizeText;  // null: no size.txt
        int width, height;
        const char* sizeAfter;
    };
    const Case cases[] = {
        { std::nullopt, nullptr, 1280, 800, "0.800" },
        { 1.2, "0.700", 1920, 1200, "1.200" },
        { std::nullopt, "1.150", 1840, 1150, "1.150" },
        { 0.25, "1.150", 1840, 1150, "1.150" },
        { 0.35, "1.150", 960, 600, "0.600" },
        { std::nullopt, "2.000", 2400, 1500, "1.500" },
        { std::nullopt, "0.31", 960, 600, "0.600" },
        { std::nullopt, "0.29", 1280, 800, "0.800" },
        { std::nullopt, "", 1280, 800, "0.800" },
        { std::nullopt, "letters", 1280, 800, "0.800" },
        { std::nullopt, "nan", 1280, 800, "0.800" },
        { std::nullopt, "inf", 2400, 1500, "1.500" },
        { std::nullopt, "1e99999999999", 2400, 1500, "1.500" },
        { std::nullopt, "1e-99999999999", 1280, 800, "0.800" },
        { 3.0, nullptr, 2400, 1500, "1.500" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("scale " + (c.uiScale ? std::to_string (*c.uiScale) : std::string ("absent"))
                      + ", size.txt " + (c.sizeText == nullptr ? "absent" : c.sizeText));
        processor.uiState.removeProperty ("scale", nullptr);
        if (c.uiScale)
            processor.uiState.setProperty ("scale", *c.uiScale, nullptr);
        putSettingsFile ("size.txt", c.sizeText);

        auto& window = open();
        EXPECT_EQ (window.getWidth(), c.width);
        EXPECT_EQ (window.getHeight(), c.height);
        EXPECT_FLOAT_EQ (window.getScale(), (float) c.width / 1600.0f);
        EXPECT_EQ (settingsFile ("size.txt").loadFileAsString(), c.sizeAfter);
        EXPECT_EQ (processor.uiState.getProperty ("scale"), juce::var ((double) window.getScale()));
        editor.reset();
    }
}

TEST_F (EditorWindow, ConstructionWritesTheSizeFileExactlyOnce)
{
    WriteCounter sizeWrites ("size.txt");
    ASSERT_TRUE (sizeWrites.isWatching());

    open();
    EXPECT_EQ (sizeWrites.count(), 1);

    editor->setScale (1.0f);
    EXPECT_EQ (sizeWrites.count(), 2);
}

TEST_F (EditorWindow, ContentIsScaledToTheWindow)
{
    auto& window = open();
    auto* content = window.getContent();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 1600, 1000));
    EXPECT_EQ (content->getTransform(), juce::AffineTransform::scale (0.8f));
    EXPECT_TRUE (window.isResizable());
    EXPECT_NE (window.resizableCorner, nullptr);

    auto* limits = window.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 960);
    EXPECT_EQ (limits->getMinimumHeight(), 600);
    EXPECT_EQ (limits->getMaximumWidth(), 2400);
    EXPECT_EQ (limits->getMaximumHeight(), 1500);
    EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 1.6);

    // The content's own scale callback reaches the window.
    content->onScaleChange (1.15f);
    EXPECT_EQ (window.getWidth(), 1840);
    EXPECT_EQ (content->getTransform(), juce::AffineTransform::scale (1.15f));
}

TEST_F (EditorWindow, EveryResizeIsRemembered)
{
    auto& window = open();

    const std::tuple<int, int, float, const char*> resizes[] = {
        { 1000, 625, 0.625f, "0.625" }, { 1001, 626, 0.625625f, "0.626" }, { 2000, 1000, 1.25f, "1.250" },
    };
    for (const auto& [width, height, scale, text] : resizes)
    {
        window.setSize (width, height);
        EXPECT_FLOAT_EQ (window.getScale(), scale);
        EXPECT_EQ (settingsFile ("size.txt").loadFileAsString(), text);
        EXPECT_EQ (processor.uiState.getProperty ("scale"), juce::var ((double) scale));
    }

    const std::tuple<float, int, int> scales[] = { { 0.5f, 960, 600 }, { 2.0f, 2400, 1500 }, { 0.7f, 1120, 700 }, { 1.15f, 1840, 1150 } };
    for (const auto& [requested, width, height] : scales)
    {
        window.setScale (requested);
        EXPECT_EQ (window.getWidth(), width) << requested;
        EXPECT_EQ (window.getHeight(), height) << requested;
    }
}

TEST_F (EditorWindow, AMissingUserDataFolderChangesNothingElse)
{
    {
        const editortest::BlockedUserDataFolder blocked;
        auto& window = open();
        EXPECT_EQ (window.getWidth(), 1280);
        window.setScale (1.0f);
        EXPECT_EQ (window.getWidth(), 1600);
        EXPECT_EQ (processor.uiState.getProperty ("scale"), juce::var (1.0));
        editor.reset();
    }
    EXPECT_FALSE (settingsFile ("size.txt").exists());
}

// Without a display the context never starts rendering (isAttached stays false), so these
// check which component the context is bound to: the editor when GPU rendering is asked for.
TEST_F (EditorWindow, GpuRenderingFollowsTheSettingsFile)
{
    putSettingsFile ("gpu.txt", nullptr);
    auto& first = open();
    EXPECT_EQ (ZirnoEditorTestAccess::gpuTarget (first), &first);
    editor.reset();

    putSettingsFile ("gpu.txt", "0\n");
    auto& window = open();
    EXPECT_EQ (ZirnoEditorTestAccess::gpuTarget (window), nullptr);

    setGpuEnabled (true);
    window.applyGpuSetting();
    EXPECT_EQ (ZirnoEditorTestAccess::gpuTarget (window), &window);
}

TEST_F (EditorWindow, SettingsThatCannotBeWrittenChangeNothingElse)
{
    auto& window = open();
    putSettingsFile ("gpu.txt", "0");
    {
        const editortest::ReadOnlyUserDataFolder readOnly;
        if (! readOnly.isEffective())
            GTEST_SKIP() << "this file system lets the user data folder be written all the same";

        window.setScale (1.0f);
        EXPECT_EQ (window.getWidth(), 1600);
        EXPECT_EQ (processor.uiState.getProperty ("scale"), juce::var (1.0));

        setGpuEnabled (true);
        window.applyGpuSetting();
        EXPECT_EQ (ZirnoEditorTestAccess::gpuTarget (window), nullptr);
    }
    EXPECT_EQ (settingsFile ("size.txt").loadFileAsString(), "0.800");
    EXPECT_EQ (settingsFile ("gpu.txt").loadFileAsString(), "0");
}

TEST_F (EditorWindow, NeedlesFollowTheMeterValues)
{
    auto& window = open();
    auto& content = *window.getContent();
    EXPECT_FLOAT_EQ (content.gainReductionNeedle, 0.84f);
    EXPECT_FLOAT_EQ (content.levelNeedle, 0.0f);

    // 6 dB of reduction aims at 0.45; one tick covers 28 % of the way from 0.84.
    processor.gainReductionDb = 6.0f;
    processor.uiState.setProperty ("meter", 0, nullptr);
    ZirnoEditorTestAccess::tick (window);
    EXPECT_NEAR (content.gainReductionNeedle, 0.7308f, 1.0e-6f);
    EXPECT_NEAR (content.levelNeedle, 0.135f, 1.0e-6f);  // mode 0: the same target at 30 %

    const auto settle = [&] { for (int i = 0; i < 200; ++i) ZirnoEditorTestAccess::tick (window); };

    struct Case
    {
        int mode;
        float gainReduction, outputRms, inputRms;
        float gainReductionNeedle, levelNeedle;
    };
    const Case cases[] = {
        { 0, 0.0f, 0.5f, 0.5f, 0.84f, 0.84f },
        { 1, 0.0f, std::pow (10.0f, -18.0f / 20.0f), 1.0f, 0.84f, 0.84f },
        { 1, 3.0f, 0.0f, 1.0f, 0.62f, 0.0f },
        { 1, 0.0f, -0.5f, 1.0f, 0.84f, 0.0f },
        { 1, 0.0f, 1.0f, 0.0f, 0.84f, 1.0f },
        { 2, 0.0f, 1.0f, 0.0f, 0.84f, 0.0f },
        { 2, 0.0f, 0.0f, std::pow (10.0f, -21.0f / 20.0f), 0.84f, 0.62f },
        { 7, 0.0f, 0.0f, 1.0f, 0.84f, 1.0f },
    };
    for (const auto& c : cases)
    {
        processor.uiState.setProperty ("meter", c.mode, nullptr);
        processor.gainReductionDb = c.gainReduction;
        processor.outputRms = c.outputRms;
        processor.inputRms = c.inputRms;
        settle();
        EXPECT_NEAR (content.gainReductionNeedle, c.gainReductionNeedle, 1.0e-4f) << "mode " << c.mode;
        EXPECT_NEAR (content.levelNeedle, c.levelNeedle, 1.0e-4f) << "mode " << c.mode;
    }
}

// The editor is opaque and fills only what its content leaves uncovered: its picture must be
// the one of filling the whole window and painting the content over it, at the usual size, at
// widths whose scale gives the content a fractional edge, and at sizes a host forces off the
// proportions (a band of fill below, or the content cut off at the bottom).
TEST_F (EditorWindow, PaintsEveryPixelAsTheFillWithTheContentOverIt)
{
    const juce::Colour fill { 0xFF060505 };
    auto& window = open();
    ASSERT_TRUE (window.isOpaque());
    auto& content = *window.getContent();

    const auto paintOver = [&window] (juce::Colour beneath) {
        juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), false, juce::SoftwareImageType());
        image.clear (image.getBounds(), beneath);
        juce::Graphics g (image);
        window.paintEntireComponent (g, false);
        return image;
    };

    const juce::Point<int> sizes[] = { { 1280, 800 }, { 1001, 626 }, { 1337, 836 }, { 1280, 900 }, { 1300, 800 } };
    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        window.setSize (size.x, size.y);

        juce::Image expected (juce::Image::ARGB, size.x, size.y, false, juce::SoftwareImageType());
        {
            juce::Graphics g (expected);
            g.fillAll (fill);
            g.addTransform (content.getTransform());
            content.paintEntireComponent (g, false);
        }

        // What lay beneath shows nowhere, and every pixel is the fill's or the content's, but
        // for the resizer drawn in the bottom-right corner.
        const auto overBlack = paintOver (juce::Colours::black);
        const auto overWhite = paintOver (juce::Colours::white);
        const auto corner = juce::Rectangle<int> (size.x - 18, size.y - 18, 18, 18);
        int differences = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (overBlack.getPixelAt (x, y) != overWhite.getPixelAt (x, y)
                    || (! corner.contains (x, y) && overBlack.getPixelAt (x, y) != expected.getPixelAt (x, y)))
                    ++differences;
        EXPECT_EQ (differences, 0);
    }
}

// A window's own background is painted only where the editor does not lie: the editor covers
// its area itself.
TEST_F (EditorWindow, TheWindowBeneathPaintsNothingUnderTheEditor)
{
    struct Window : juce::Component
    {
        void paint (juce::Graphics& g) override { paintedUnderEditor = g.clipRegionIntersects (editorArea); }
        juce::Rectangle<int> editorArea;
        bool paintedUnderEditor = true;
    } host;

    auto& window = open();
    host.setSize (window.getWidth() + 40, window.getHeight() + 40);
    host.addAndMakeVisible (window);
    window.setTopLeftPosition (20, 20);
    host.editorArea = window.getBoundsInParent();

    juce::Image image (juce::Image::RGB, host.getWidth(), host.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    host.paintEntireComponent (g, false);
    EXPECT_FALSE (host.paintedUnderEditor);

    host.removeChildComponent (&window);
}

// A window closed while a knob is still held: the host sees the drag's gesture end, or it would
// keep the parameter touched; the value stays where the drag left it.
TEST_F (EditorWindow, ClosingMidDragEndsTheGestureAndKeepsTheValue)
{
    presettest::HostRecorder host { processor };
    auto& content = *open().getContent();
    const juce::Point<float> attackKnob { 505.0f, 580.0f };

    content.mouseDown (editortest::mouseAt (content, attackKnob));
    content.mouseDrag (editortest::mouseAt (content, attackKnob.translated (0.0f, -40.0f),
                                            juce::ModifierKeys::leftButtonModifier, 1, attackKnob));
    const auto dragged = editortest::normalised (processor, "attack");
    editor.reset();

    EXPECT_EQ (editortest::gestureFault (host.events), "");
    EXPECT_EQ (editortest::countOf (host.events, "end attack"), 1);
    EXPECT_EQ (editortest::normalised (processor, "attack"), dragged);
}
