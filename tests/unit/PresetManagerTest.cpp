/*
 * Tests the preset manager's user presets: where the NORVANE/ZIRNO data folders lie, which files
 * the listing returns, and how loadUserPreset reads QELPRESET files leniently yet refuses unsafe
 * ones. It also covers what writeUserPresetFile writes and how stepPreset walks the factory
 * presets and then the user files. The UserPresets fixture empties the presets folder before and
 * after each test. Its load helper writes a file, loads it, records whether loading succeeded and
 * returns the resulting preset name. PresetStepping adds two user files, A and B, whose mix values
 * show which preset was actually loaded.
 */
#include "processor/UserDataFolder.h"
#include "processor/UserPresetFile.h"
#include "tests/unit/OutsideNumberCases.h"
#include "tests/unit/PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace presettest;

namespace
{
class UserPresets : public ::testing::Test
{
protected:
    // Clearing at both ends keeps one test's files out of the next, since every test uses the same
    // presets folder.
    void SetUp() override { clearPresetsFolder(); }
    void TearDown() override { clearPresetsFolder(); }

    juce::String load (const juce::String& fileName, const juce::String& text)
    {
        // loaded keeps the return value so a test can check both success and the name the load
        // left behind.
        loaded = processor.presetManager->loadUserPreset (writePresetFile (fileName, text));
        return processor.presetManager->currentPresetName;
    }

    ZirnoProcessor processor;
    bool loaded = false;
};

juce::StringArray fileNames (const juce::Array<juce::File>& files)
{
    juce::StringArray names;

    for (const auto& file : files)
        names.add (file.getFileName());

    return names;
}
} // namespace

TEST_F (UserPresets, FoldersLieInTheUsersDocumentsAndAreCreatedOnDemand)
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto home = juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    // The tests delete and create folders under the documents folder, so they stop here if that
    // folder is not inside the HOME set for the run.
    ASSERT_TRUE (documents.isAChildOf (home)) << "tests must run inside their temporary HOME";

    // Deleting first shows that getUserDataFolder creates the folder itself.
    documents.getChildFile ("NORVANE").deleteRecursively();

    EXPECT_EQ (getUserDataFolder(), documents.getChildFile ("NORVANE").getChildFile ("ZIRNO"));
    EXPECT_TRUE (getUserDataFolder().isDirectory());

    documents.getChildFile ("NORVANE").deleteRecursively();
    // After another delete, listing presets recreates the Presets folder and returns nothing.
    EXPECT_TRUE (PresetManager::getUserPresetFiles().isEmpty());
    EXPECT_TRUE (getUserDataFolder().getChildFile ("Presets").isDirectory());
    EXPECT_EQ (PresetManager::getPresetsFolder(), getUserDataFolder().getChildFile ("Presets"));
}

TEST_F (UserPresets, ListingHoldsOnlyPresetFilesDirectlyInTheFolderSortedIgnoringCase)
{
    // Includes hidden names, a bare extension and near-miss extensions; only names ending in .qelp
    // are kept, the hidden ones included.
    for (const auto* name : { "b.qelp", "A.qelp", "C.qelp", ".qelp", ".oculto.qelp", "notas.txt", "A.qelp.bak" })
        writePresetFile (name, presetText ({}));

    // A directory with the preset extension and a preset file inside a subfolder must both be left
    // out.
    presetsFolder().getChildFile ("x.qelp").createDirectory();
    presetsFolder().getChildFile ("sub").getChildFile ("dentro.qelp").create();

    const auto files = PresetManager::getUserPresetFiles();
    // Sorted ignoring case, so A, b, C, with the names that start with a dot first.
    EXPECT_EQ (fileNames (files), (juce::StringArray { ".oculto.qelp", ".qelp", "A.qelp", "b.qelp", "C.qelp" }));

    for (const auto& file : files)
        EXPECT_EQ (file.getParentDirectory(), presetsFolder());
}

TEST_F (UserPresets, AppliesOnlyTheNamedParametersInOneGestureEach)
{
    // A factory preset gives every other parameter a known value, which must be left as it is.
    processor.presetManager->loadFactoryPreset (3);
    auto expected = allPlainValues (processor);

    HostRecorder host (processor);
    EXPECT_EQ (load ("Mi voz.qelp", presetText ("<P id=\"mix\" v=\"45\"/><P id=\"thresh\" v=\"-7.5\"/>")), "Mi voz");
    EXPECT_TRUE (loaded);

    auto events = gesture ("mix", 45.0f);
    for (auto& event : gesture ("thresh", -7.5f))
        events.push_back (event);

    // One gesture per named parameter, in the file's order: mix and then thresh.
    EXPECT_EQ (host.events, events);
    // Indexes follow host order: thresh is 0 and mix is 8.
    expected[0] = -7.5f; // thresh
    expected[8] = 45.0f; // mix
    const auto actual = allPlainValues (processor);

    // The values pass through normalised form, so they are compared within a tolerance.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-5f) << allIds[i];
}

TEST_F (UserPresets, ReadsValuesLeniently)
{
    struct ValueCase
    {
        const char* element;
        const char* id;
        float before;
        float after;
    };
    const ValueCase cases[] = {
        { "<P id=\"thresh\"/>", "thresh", -5.0f, 0.0f },          // no "v": 0
        { "<P id=\"curva\" v=\"abc\"/>", "curva", 2.0f, 0.0f },   // not a number: 0
        { "<P id=\"out\" v=\"nan\"/>", "out", 3.0f, 0.0f },       // NaN: 0, never NaN
        { "<P id=\"thresh\" v=\"99\"/>", "thresh", 0.0f, 10.0f }, // clamped
        { "<P id=\"mix\" v=\"-5\"/>", "mix", 50.0f, 0.0f },
        { "<P id=\"tipo\" v=\"7\"/>", "tipo", 0.0f, 2.0f },
        { "<P id=\"trim\" v=\"1e999\"/>", "trim", 0.0f, 18.0f },
        { "<P id=\"link\" v=\"33.4\"/>", "link", 0.0f, 33.0f },   // snapped to its step
        { "<p id=\"mix\" v=\"12\"/>", "mix", 50.0f, 12.0f },       // tag case ignored
        { "<P id=\"mix\" v=\"10\"/><P id=\"mix\" v=\"20\"/>", "mix", 50.0f, 20.0f }, // later wins
        { "<P id=\"MIX\" v=\"10\"/>", "mix", 50.0f, 50.0f },      // ids are exact
        { "<P ID=\"mix\" v=\"10\"/>", "mix", 50.0f, 50.0f },      // attribute names too
        { "<X id=\"mix\" v=\"10\"/>", "mix", 50.0f, 50.0f },
        { "<P id=\"autogain\" v=\"0\"/>", "autogain", 1.0f, 0.0f }, // switches both ways
        { "<P id=\"autogain\" v=\"1\"/>", "autogain", 0.0f, 1.0f },
        { "<P id=\"analog\" v=\"0\"/>", "analog", 1.0f, 0.0f },
        { "<P id=\"analog\" v=\"1\"/>", "analog", 0.0f, 1.0f },
        { "<P id=\"analog\" v=\"0.7\"/>", "analog", 0.0f, 1.0f },     // a switch rounds to off or on
        { "<P id=\"autogain\" v=\"0.5\"/>", "autogain", 0.0f, 1.0f }, // half way is on
        { "<P id=\"autogain\" v=\"0.3\"/>", "autogain", 1.0f, 0.0f },
        { "<P id=\"autogain\" v=\"2\"/>", "autogain", 0.0f, 1.0f },   // clamped
        { "<P id=\"analog\" v=\"-1\"/>", "analog", 1.0f, 0.0f },
        { "<P id=\"analog\" v=\"abc\"/>", "analog", 1.0f, 0.0f },
        { "<P id=\"bypass\" v=\"0\"/>", "bypass", 1.0f, 1.0f },   // never from a preset
        { "<P id=\"bypass\" v=\"1\"/>", "bypass", 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setPlain (processor, c.id, c.before);
        // Each body starts with an element for an unknown id and one with no id at all; both must
        // be skipped without stopping the rest of the file.
        const auto body = juce::String ("<P id=\"nada\" v=\"1\"/><P v=\"3\"/>") + c.element;
        EXPECT_EQ (load ("caso.qelp", presetText (body)), "caso") << c.element;
        EXPECT_TRUE (loaded) << c.element;
        EXPECT_NEAR (plain (processor, c.id), c.after, 1e-5f) << c.element;
    }

    for (const auto& c : outsideNumberCases())
    {
        SCOPED_TRACE (c.text.substr (0, 40));
        const auto& range = processor.apvts.getParameter (c.id)->getNormalisableRange();
        // Starts at the range end opposite the expected value, so landing on the expected value
        // proves the text was read.
        setPlain (processor, c.id, c.expected == range.start ? range.end : range.start);
        EXPECT_EQ (load ("caso.qelp", presetText ("<P id=\"" + juce::String (c.id) + "\" v=\"" + c.text + "\"/>")), "caso");
        EXPECT_NEAR (plain (processor, c.id), c.expected, 1e-5f);
    }
}

TEST_F (UserPresets, RootTagIsCheckedIgnoringCaseAndProductIsIgnored)
{
    // Accepted: a QELPRESET root in any case, with or without a product attribute. Refused,
    // leaving the name and mix untouched: another root, text that is not XML, an unclosed root and
    // an empty file.
    const std::pair<juce::String, bool> cases[] = {
        { presetText ("<P id=\"mix\" v=\"21\"/>", "qelpreset"), true },
        { "<QELPRESET><P id=\"mix\" v=\"22\"/></QELPRESET>", true },
        { "<QELPRESET product=\"OTRO\"><P id=\"mix\" v=\"23\"/></QELPRESET>", true },
        { presetText ("<P id=\"mix\" v=\"24\"/>", "PRESET"), false },
        { "esto no es XML", false },
        { "<QELPRESET><P id=\"mix\" v=\"25\"/>", false },
        { {}, false },
    };

    for (const auto& [text, accepted] : cases)
    {
        processor.presetManager->currentPresetName = "antes";
        setPlain (processor, "mix", 50.0f);
        const auto name = load ("archivo.qelp", text);
        EXPECT_EQ (loaded, accepted) << text;
        EXPECT_EQ (name, accepted ? "archivo" : "antes") << text;

        if (! accepted)
        {
            EXPECT_EQ (plain (processor, "mix"), 50.0f) << text;
        }
    }

    processor.presetManager->currentPresetName = "antes";
    // A file that does not exist and a directory with a preset name are both refused without
    // changing the name.
    EXPECT_FALSE (processor.presetManager->loadUserPreset (presetsFolder().getChildFile ("falta.qelp")));
    presetsFolder().getChildFile ("carpeta.qelp").createDirectory();
    EXPECT_FALSE (processor.presetManager->loadUserPreset (presetsFolder().getChildFile ("carpeta.qelp")));
    EXPECT_EQ (processor.presetManager->currentPresetName, "antes");
}

TEST_F (UserPresets, NameIsTheFileNameWithoutItsLastExtension)
{
    // Only the last extension is dropped, so Voz.v2.final.qelp gives Voz.v2.final, while a name
    // that is only .qelp is kept whole.
    const std::pair<const char*, const char*> cases[] = {
        { "Voz.v2.final.qelp", "Voz.v2.final" },
        { ".qelp", ".qelp" },
        { "Canci\xc3\xb3n \xc2\xb7 1.qelp", "Canci\xc3\xb3n \xc2\xb7 1" },
    };

    for (const auto& [fileName, name] : cases)
        EXPECT_EQ (load (juce::String::fromUTF8 (fileName), presetText ({})), juce::String::fromUTF8 (name));
}

TEST_F (UserPresets, RefusesFilesThatAreUnsafeToParse)
{
    // A UTF-16 file with its byte-order mark is still a readable preset.
    auto utf16 = presetsFolder().getChildFile ("dieciseis.qelp");
    // The two true flags ask replaceWithText for UTF-16 text with a byte-order mark.
    utf16.replaceWithText (presetText ("<P id=\"mix\" v=\"31\"/>"), true, true);
    EXPECT_TRUE (processor.presetManager->loadUserPreset (utf16));
    EXPECT_EQ (plain (processor, "mix"), 31.0f);

    std::string deep;
    for (int i = 0; i < 2000; ++i)
        deep += "<P>";

    // Each text must be refused: truncated or Latin-1 bytes, document types that declare entities,
    // 2000 unclosed elements, a processing instruction inside an element, and a character
    // reference cut off at the end.
    const std::string refused[] = {
        // A truncated multi-byte sequence right before the end of the text.
        "<QELPRESET><P id=\"mix\" v=\"40\"/>\xf4",
        "<QELPRESET><P id=\"mix\" v=\"40\"/>\xf0",
        "<QELPRESET><P id=\"mix\" v=\"40\"/>\xf0</QELPRESET>",
        "<QELPRESET><P id=\"mix\" v=\"40\"/><!-- Canci\xf3n --></QELPRESET>", // Latin-1, not UTF-8
        "<!DOCTYPE QELPRESET [<!ENTITY a \"&a;\">]><QELPRESET><P id=\"mix\" v=\"&a;\"/></QELPRESET>",
        "<!DOCTYPE QELPRESET SYSTEM \"/dev/zero\"><QELPRESET><P id=\"mix\" v=\"&x;\"/></QELPRESET>",
        "<QELPRESET>" + deep,
        // A processing instruction inside an element (the parser would never return).
        "<QELPRESET><P id=\"mix\" v=\"40\"/><?x?>b</QELPRESET>",
        "<P>><??" "<<?>>",
        // A character reference cut short at the very end.
        "<QELPRESET><P id=\"mix\" v=\"40\"/>&#x",
    };

    for (const auto& text : refused)
    {
        processor.presetManager->currentPresetName = "antes";
        auto file = presetsFolder().getChildFile ("malo.qelp");
        file.replaceWithData (text.data(), text.size());
        EXPECT_FALSE (processor.presetManager->loadUserPreset (file)) << text.substr (0, 60);
        // mix is still 31 from the UTF-16 load above, so a refused file that was partly applied
        // would show here.
        EXPECT_EQ (plain (processor, "mix"), 31.0f);
        EXPECT_EQ (processor.presetManager->currentPresetName, "antes");
    }
}

TEST_F (UserPresets, WrittenFileHoldsThePresetParametersAndReadsBackExactly)
{
    setPlain (processor, "bypass", 1.0f);
    // Values with many digits check that the file keeps full float precision.
    setPlain (processor, "attack", 0.123456789f);
    setPlain (processor, "ratio", 0.987654321f);
    setPlain (processor, "thresh", -12.3f);
    setPlain (processor, "tipo", 2.0f);

    const auto file = PresetManager::getPresetsFolder().getChildFile ("Mio.qelp");
    ASSERT_TRUE (writeUserPresetFile (*processor.presetManager, file));

    const auto text = file.loadFileAsString();
    // Unlike the host state block, the file uses CRLF line breaks, a blank line after the
    // declaration and two-space indents, and thresh comes first.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<QELPRESET product=\"ZIRNO\">\r\n  <P id=\"thresh\" v=\""));
    EXPECT_TRUE (text.endsWith ("\r\n</QELPRESET>\r\n"));
    // bypass is never written, which leaves thirteen elements.
    EXPECT_FALSE (text.contains ("bypass"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    ASSERT_EQ (xml->getNumChildElements(), 13);

    for (int i = 0; i < 13; ++i)
    {
        const auto* element = xml->getChildElement (i);
        EXPECT_EQ (element->getTagName(), "P");
        EXPECT_EQ (element->getNumAttributes(), 2);
        EXPECT_EQ (element->getAttributeName (0), "id");
        // The elements follow the same order as the parameters, with bypass left out.
        EXPECT_EQ (element->getStringAttribute ("id"), allIds[i]);
    }

    // The reader starts elsewhere in every preset parameter, so each value it ends on was read.
    ZirnoProcessor other;
    // The returned list names the ids that could not be moved off the given values; an empty list
    // means every preset parameter now differs.
    ASSERT_EQ (moveEveryPresetParameterAwayFrom (other, allPlainValues (processor)), std::vector<std::string> {});
    // bypass is set off while the writing processor has it on, so the load must leave it off.
    setPlain (other, "bypass", 0.0f);
    ASSERT_TRUE (other.presetManager->loadUserPreset (file));
    EXPECT_EQ (other.presetManager->currentPresetName, "Mio");

    for (const auto* id : allIds)
    {
        if (juce::String (id) != "bypass")
        {
            // Normalised values are compared exactly, so the written text must bring back the same
            // float.
            EXPECT_EQ (other.apvts.getParameter (id)->getValue(), processor.apvts.getParameter (id)->getValue()) << id;
        }
    }

    EXPECT_EQ (plain (other, "bypass"), 0.0f);
}

namespace
{
class PresetStepping : public UserPresets
{
protected:
    void SetUp() override
    {
        UserPresets::SetUp();
        writePresetFile ("A.qelp", presetText ("<P id=\"mix\" v=\"11\"/>"));
        writePresetFile ("B.qelp", presetText ("<P id=\"mix\" v=\"22\"/>"));
    }

    juce::String step (const juce::String& from, int delta)
    {
        // stepPreset starts from currentPresetName, so setting the name alone chooses the starting
        // point.
        processor.presetManager->currentPresetName = from;
        processor.presetManager->stepPreset (delta);
        return processor.presetManager->currentPresetName;
    }

    juce::String factoryName (int index) { return processor.presetManager->factoryPresets[static_cast<std::size_t> (index)].name; }
};
} // namespace

TEST_F (PresetStepping, MovesOverFactoryThenUserPresetsAndWraps)
{
    struct StepCase
    {
        juce::String from;
        int delta;
        juce::String to;
    };
    // The thirteen factory presets come first, then user files A and B, with wrapping at both
    // ends. A name that matches nothing, such as Default, a lower-case factory name or a deleted
    // file, steps to the first factory preset in either direction.
    const StepCase cases[] = {
        { "Default", 1, factoryName (0) },
        { "Default", -1, factoryName (0) },
        { factoryName (12), 1, "A" },
        { "A", 1, "B" },
        { "B", 1, factoryName (0) },
        { factoryName (0), -1, "B" },
        { "A", -1, factoryName (12) },
        { factoryName (4), 1, factoryName (5) },
        { factoryName (0).toLowerCase(), 1, factoryName (0) }, // names are case-sensitive
        { "borrado hace tiempo", -1, factoryName (0) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (step (c.from, c.delta), c.to) << c.from << " " << c.delta;

    step (factoryName (12), 1);
    // Stepping onto A loads its file, which its mix of 11 shows.
    EXPECT_EQ (plain (processor, "mix"), 11.0f);
}

TEST_F (PresetStepping, WithoutUserFilesWrapsOverTheFactoryPresets)
{
    clearPresetsFolder();
    // With no user files, the order wraps from the first factory preset straight to the last.
    EXPECT_EQ (step (factoryName (0), -1), factoryName (12));
    EXPECT_EQ (step (factoryName (12), 1), factoryName (0));
}

TEST_F (PresetStepping, UserFileNamedLikeAFactoryPresetCountsAsThatPreset)
{
    // The listing becomes A, B and Coros, sorted ignoring case.
    writePresetFile ("Coros.qelp", presetText ("<P id=\"mix\" v=\"5\"/>"));
    const auto files = PresetManager::getUserPresetFiles();
    ASSERT_EQ (files.size(), 3);

    ASSERT_EQ (files[2].getFileName(), "Coros.qelp");
    EXPECT_TRUE (processor.presetManager->loadUserPreset (files[2]));
    // A user file named Coros takes that factory preset's index, 7, rather than a user slot, and
    // stepping on goes to factory preset 8.
    EXPECT_EQ (processor.presetManager->getCurrentPresetIndex (files), 7);
    EXPECT_EQ (step ("Coros", 1), factoryName (8));

    processor.presetManager->currentPresetName = "B";
    // The factory presets fill indexes 0 to 12 and user files follow, so B, the second file, is
    // 14; the lower-case b matches nothing.
    EXPECT_EQ (processor.presetManager->getCurrentPresetIndex (files), 14);
    processor.presetManager->currentPresetName = "b";
    EXPECT_EQ (processor.presetManager->getCurrentPresetIndex (files), -1);
}
