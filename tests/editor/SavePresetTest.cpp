#include "editor/SavePresetDialog.h"
#include "processor/UserPresetFile.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/InteractionTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using presettest::clearPresetsFolder;
using presettest::presetsFolder;

struct SavePreset : ::testing::Test
{
    void SetUp() override { clearPresetsFolder(); }

    // The dialog answering "Guardar" (1) or "Cancelar" (0) with this text in its field.
    void answer (const juce::String& typed, int result = 1)
    {
        kui::writeUserPreset (juce::Component::SafePointer<kui::Content> (&content), result, typed);
    }

    juce::StringArray savedFileNames()
    {
        juce::StringArray names;
        for (const auto& f : presetsFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());
        return names;
    }

    editortest::ContentFixture fixture;
    ZirnoProcessor& processor = fixture.processor;
    kui::Content& content = fixture.content;
};

// What the typed text becomes: trimmed, the characters file names cannot hold removed, cut to
// 128 characters (keeping a short extension), and always a file directly in the presets folder.
TEST_F (SavePreset, TypedNamesBecomeLegalFileNamesInsideThePresetsFolder)
{
    const auto longName = juce::String::repeatedString ("a", 200);
    const auto dotted = juce::String::repeatedString ("b", 130) + ".final1234";  // 140, dot in the last 11

    struct NameCase
    {
        juce::String typed, expectedName;
    };
    const NameCase cases[] = {
        { "  Mi voz: final  ", "Mi voz final" },
        { "Voz \"#@,;:<>*^|?\\/ grave", "Voz  grave" },
        { "\t Coros\n", "Coros" },
        { longName, longName.substring (0, 128) },
        { dotted, juce::String::repeatedString ("b", 118) + ".final1234" },
        { "~", "~" },             // not the home folder
        { "~root", "~root" },     // not another user's home folder
        { "..", ".." },           // not the parent folder
        { "../../x", "....x" },
        { ".", "." },
    };

    const auto folder = presetsFolder();
    for (const auto& c : cases)
    {
        const auto file = kui::getUserPresetFileForName (c.typed);
        EXPECT_EQ (file.getParentDirectory(), folder) << c.typed;
        EXPECT_EQ (file.getFileName(), c.expectedName + ".qelp") << c.typed;
        EXPECT_EQ (file.getFileNameWithoutExtension(), c.expectedName) << c.typed;
    }

    for (const auto* nothingLeft : { "", "   ", "\t\n", "?*", " ?: " })
        EXPECT_EQ (kui::getUserPresetFileForName (nothingLeft), juce::File()) << nothingLeft;
}

// The file holds every preset parameter (never "bypass") with its current plain value, in
// parameter order, and reads back to the same values.
TEST_F (SavePreset, SavingWritesTheCurrentValuesAndMakesThemTheCurrentPreset)
{
    presettest::setPlain (processor, "thresh", -17.3f);
    presettest::setPlain (processor, "tipo", 2.0f);
    presettest::setPlain (processor, "mix", 64.0f);
    presettest::setPlain (processor, "bypass", 1.0f);
    content.savedFlashUntil = 7;

    const auto before = juce::Time::getMillisecondCounter();
    answer ("  Mi voz: final  ");
    const auto after = juce::Time::getMillisecondCounter();

    const auto file = presetsFolder().getChildFile ("Mi voz final.qelp");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (savedFileNames(), juce::StringArray { "Mi voz final.qelp" });
    EXPECT_EQ (processor.presetManager->currentPresetName, "Mi voz final");
    EXPECT_GE (content.savedFlashUntil, before + 2500);
    EXPECT_LE (content.savedFlashUntil, after + 2500);

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "QELPRESET");
    EXPECT_EQ (xml->getStringAttribute ("product"), "ZIRNO");

    juce::StringArray ids;
    for (const auto* element : xml->getChildIterator())
    {
        EXPECT_EQ (element->getTagName(), "P");
        const auto id = element->getStringAttribute ("id");
        ids.add (id);
        EXPECT_FLOAT_EQ ((float) element->getDoubleAttribute ("v"), presettest::plain (processor, id.toRawUTF8())) << id;
    }
    EXPECT_EQ (ids, (juce::StringArray { "thresh", "attack", "ratio", "release", "curva", "empuje", "tipo", "link",
                                         "mix", "out", "trim", "autogain", "analog" }));
    EXPECT_EQ (file.loadFileAsString(), createUserPresetXml (*processor.presetManager)->toString());

    // Loading it later, from other values in every preset parameter, brings the saved values
    // back and leaves bypass as it then is.
    const auto saved = presettest::allPlainValues (processor);
    ASSERT_EQ (presettest::moveEveryPresetParameterAwayFrom (processor, saved), std::vector<std::string> {});
    presettest::setPlain (processor, "bypass", 0.0f);
    ASSERT_TRUE (processor.presetManager->loadUserPreset (file));
    auto loaded = presettest::allPlainValues (processor);
    EXPECT_FLOAT_EQ (loaded.back(), 0.0f);
    loaded.back() = 1.0f;
    EXPECT_EQ (loaded, saved);
}

TEST_F (SavePreset, SavingUnderAnExistingNameReplacesThatFile)
{
    const auto existing = presettest::writePresetFile ("Coros.qelp", "old contents that are not a preset");
    presettest::setPlain (processor, "attack", 0.625f);

    answer ("Coros");

    EXPECT_EQ (savedFileNames(), juce::StringArray { "Coros.qelp" });
    const auto xml = juce::parseXML (existing);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("id", "attack")->getDoubleAttribute ("v"), 0.625);
}

// The saved values are the ones in effect: with slot B active they are B's, and B stays active.
TEST_F (SavePreset, SavingWhileSlotBIsActiveSavesBAndKeepsItActive)
{
    editortest::click (content, kui::getTopButtonBounds (0).getCentre());
    presettest::setPlain (processor, "ratio", 0.875f);

    answer ("B");

    EXPECT_EQ (processor.activeSnapshot, 1);
    EXPECT_FLOAT_EQ (presettest::plain (processor, "ratio"), 0.875f);
    const auto xml = juce::parseXML (presetsFolder().getChildFile ("B.qelp"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("id", "ratio")->getDoubleAttribute ("v"), 0.875);
}

// Every way of not saving leaves the folder, the current name and the saved indicator alone.
TEST_F (SavePreset, CancelledEmptyOrOrphanedAnswersSaveNothing)
{
    processor.presetManager->currentPresetName = "Before";
    content.savedFlashUntil = 42;

    answer ("Cancelled", 0);
    answer ("Closed", -1);
    answer ("   ");
    answer ("?*");

    auto doomed = std::make_unique<kui::Content> (processor);
    juce::Component::SafePointer<kui::Content> closedEditor (doomed.get());
    doomed.reset();
    kui::writeUserPreset (closedEditor, 1, "Orphan");

    EXPECT_TRUE (savedFileNames().isEmpty());
    EXPECT_EQ (processor.presetManager->currentPresetName, "Before");
    EXPECT_EQ (content.savedFlashUntil, 42u);
}

// A folder that cannot be written (here a plain file stands where the presets folder goes, so
// the folder can be neither created nor written, even by root) fails silently.
TEST_F (SavePreset, AFolderThatCannotBeWrittenSavesNothingAndChangesNothing)
{
    presetsFolder().deleteRecursively();
    const auto blocker = presetsFolder();
    ASSERT_TRUE (blocker.replaceWithText ("in the way"));

    processor.presetManager->currentPresetName = "Before";
    content.savedFlashUntil = 42;
    answer ("Nuevo");

    EXPECT_EQ (processor.presetManager->currentPresetName, "Before");
    EXPECT_EQ (content.savedFlashUntil, 42u);
    EXPECT_EQ (blocker.loadFileAsString(), "in the way");

    blocker.deleteFile();
}
}
