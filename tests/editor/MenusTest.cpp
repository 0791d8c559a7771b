/*
 * Checks the preset menu and the main menu without a window: menus are built and flattened by
 * describe into one text line per item, then compared with expected lines, and result ids are fed
 * to the content's handlers to check the preset name, the active snapshot, parameter values, scale
 * callbacks and the gpu.txt file. The fixture clears the presets folder and gpu.txt before each
 * test, so every test starts from the same disk state. Further tests cover menu callbacks that
 * outlive their content and the About box's options.
 */
#include "editor/AboutBox.h"
#include "editor/EditorSettings.h"
#include "editor/MainMenu.h"
#include "editor/PresetMenu.h"
#include "processor/UserDataFolder.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/InteractionTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using presettest::clearPresetsFolder;
using presettest::presetText;
using presettest::writePresetFile;

// Accented expected texts are written as UTF-8 bytes; wrapping them in CharPointer_UTF8 makes JUCE
// decode them as UTF-8.
juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

// One line per item as a user sees it: "== header", "---", "id text", with " [x]" when ticked,
// " (off)" when disabled and the submenu's lines indented below its item.
std::vector<juce::String> describe (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    std::vector<juce::String> lines;
    // The iterator walks one level only; submenus are reached by the recursion below, each level
    // adding two spaces of indent, as in "  160 60 %" under the window size item.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators and section headers are matched before the general form, so their ids are
        // never printed.
        if (item.isSeparator)
            lines.push_back (indent + "---");
        else if (item.isSectionHeader)
            lines.push_back (indent + "== " + item.text);
        else
            lines.push_back (indent + juce::String (item.itemID) + " " + item.text + (item.isTicked ? " [x]" : "")
                             + (item.isEnabled ? "" : " (off)"));

        if (item.subMenu != nullptr)
            for (const auto& line : describe (*item.subMenu, indent + "  "))
                lines.push_back (line);
    }
    return lines;
}

struct Menus : ::testing::Test
{
    void SetUp() override
    {
        // Deleting gpu.txt returns isGpuEnabled to its default, which a later test expects to be
        // on when the file is absent.
        clearPresetsFolder();
        getUserDataFolder().getChildFile ("gpu.txt").deleteFile();
    }

    // The preset menu's lines for the factory presets, the given user lines, and the commands.
    std::vector<juce::String> presetMenuLines (const std::vector<juce::String>& userLines, int tickedFactory = -1)
    {
        std::vector<juce::String> lines { utf8 ("== DE F\xc3\x81" "BRICA") };
        const auto& factory = processor.presetManager->factoryPresets;
        // Factory item ids are the index plus one: factory[0] is item 1. The default tickedFactory
        // of -1 ticks none.
        for (int i = 0; i < (int) factory.size(); ++i)
            lines.push_back (juce::String (i + 1) + " " + factory[(size_t) i].name + (i == tickedFactory ? " [x]" : ""));
        // The user section header appears only when there are user lines.
        if (! userLines.empty())
            lines.push_back ("== MIS PRESETS");
        lines.insert (lines.end(), userLines.begin(), userLines.end());
        lines.push_back ("---");
        lines.push_back (utf8 ("5000 Guardar preset\xe2\x80\xa6"));
        lines.push_back ("5001 Abrir la carpeta de presets");
        return lines;
    }

    std::vector<juce::String> currentPresetMenu()
    {
        // Reads the user preset files from disk at each call, so files written earlier in a test
        // are listed.
        return describe (kui::buildPresetMenu (*processor.presetManager, PresetManager::getUserPresetFiles()));
    }

    // Declared before the two references, which bind to its members during construction in
    // declaration order.
    editortest::ContentFixture fixture;
    ZirnoProcessor& processor = fixture.processor;
    kui::Content& content = fixture.content;
};

TEST_F (Menus, PresetMenuWithoutUserPresetsListsTheFactoryPresetsAndTheCommands)
{
    // Loading index 2 ticks item 3; renaming the current preset then removes the tick, so the tick
    // follows currentPresetName rather than the preset that was loaded.
    processor.presetManager->loadFactoryPreset (2);
    EXPECT_EQ (currentPresetMenu(), presetMenuLines ({}, 2));

    processor.presetManager->currentPresetName = "Default";
    EXPECT_EQ (currentPresetMenu(), presetMenuLines ({}));
}

// Ticks compare names exactly; a file's name is the text before its last dot unless that dot
// is its first character.
TEST_F (Menus, PresetMenuListsUserPresetsByNameAndTicksTheCurrentOne)
{
    const auto& factory = processor.presetManager->factoryPresets;
    const auto valid = presetText ("<P id=\"attack\" v=\"0.25\"/>");
    writePresetFile ("Mi voz.qelp", valid);
    // Its only dot is its first character, so the whole file name ".qelp" is listed; "a.b.qelp" is
    // listed as "a.b" and the .txt file is not listed at all.
    writePresetFile (".qelp", valid);
    writePresetFile (factory[1].name + ".qelp", valid);
    writePresetFile ("a.b.qelp", valid);
    writePresetFile ("not a preset.txt", valid);

    ASSERT_TRUE (processor.presetManager->loadUserPreset (presettest::presetsFolder().getChildFile ("Mi voz.qelp")));
    EXPECT_EQ (currentPresetMenu(), presetMenuLines ({ "1000 .qelp", "1001 a.b", "1002 Mi voz [x]", "1003 " + factory[1].name }));

    processor.presetManager->currentPresetName = factory[1].name;
    // A user file named like a factory preset is ticked in both sections at once.
    EXPECT_EQ (currentPresetMenu(), presetMenuLines ({ "1000 .qelp", "1001 a.b", "1002 Mi voz", "1003 " + factory[1].name + " [x]" }, 1));

    // Only the case differs, and no item is ticked: the comparison is exact.
    processor.presetManager->currentPresetName = "mi voz";
    EXPECT_EQ (currentPresetMenu(), presetMenuLines ({ "1000 .qelp", "1001 a.b", "1002 Mi voz", "1003 " + factory[1].name }));
}

// Ids from 5000 on are the commands: a folder with more files than the user range holds lists
// only as many as fit, so no preset item ever takes a command's id.
TEST_F (Menus, UserPresetItemsNeverTakeTheCommandIds)
{
    // The files need not exist; buildPresetMenu lists whatever it is given.
    juce::Array<juce::File> files;
    for (int i = 0; i < kui::maxListedUserPresets + 5; ++i)
        files.add (presettest::presetsFolder().getChildFile ("p" + juce::String (i) + ".qelp"));

    std::multiset<int> ids;
    int userItems = 0;
    const auto menu = kui::buildPresetMenu (*processor.presetManager, files);
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto id = it.getItem().itemID;
        // Separators and headers carry id 0 and are skipped.
        if (id == 0)
            continue;
        ids.insert (id);
        userItems += id >= 1000 && id < 5000 ? 1 : 0;
    }

    // 4000 user items fill ids 1000 through 4999, the whole range below the first command.
    EXPECT_EQ (userItems, 4000);
    EXPECT_EQ (ids.count (5000), 1u);
    EXPECT_EQ (ids.count (5001), 1u);
    // The largest id is 5001, so nothing is numbered above the commands.
    EXPECT_EQ (*ids.rbegin(), 5001);
}

TEST_F (Menus, MainMenuOffersSizesFolderGpuAndAbout)
{
    // Size ids are the percentage plus 100: 215 stands for 115 %, which becomes a scale of 1.15
    // further down.
    const std::vector<juce::String> expected {
        utf8 ("0 Tama\xc3\xb1o de la ventana"),
        "  160 60 %", "  170 70 %", "  180 80 %", "  190 90 %", "  200 100 %", "  215 115 %",
        "---",
        "2 Abrir la carpeta de presets",
        utf8 ("4 Aceleraci\xc3\xb3n gr\xc3\xa1" "fica (GPU) [x]"),
        "3 Acerca de ZIRNO",
    };
    EXPECT_EQ (describe (kui::buildMainMenu (true)), expected);

    auto unticked = expected;
    // Index 9 is the GPU line: the header item at 0, six sizes at 1 to 6, the separator at 7 and
    // the folder command at 8.
    unticked[9] = utf8 ("4 Aceleraci\xc3\xb3n gr\xc3\xa1" "fica (GPU)");
    EXPECT_EQ (describe (kui::buildMainMenu (false)), unticked);
}

// Factory items load by index, user items the file listed when the menu opened; every preset
// item makes slot A current, loaded or not.
TEST_F (Menus, PresetMenuResultsLoadPresetsAndMakeSlotACurrent)
{
    auto& presets = *processor.presetManager;
    const auto& factory = presets.factoryPresets;
    const auto listed = writePresetFile ("Listed.qelp", presetText ("<P id=\"attack\" v=\"0.125\"/>"));
    const auto vanished = writePresetFile ("Vanished.qelp", presetText ("<P id=\"attack\" v=\"0.875\"/>"));
    // This list is captured before Vanished is deleted and Added is written, so the handler must
    // use it rather than read the folder again.
    const auto files = PresetManager::getUserPresetFiles();  // Listed, Vanished
    ASSERT_EQ (files.size(), 2);
    vanished.deleteFile();
    writePresetFile ("Added.qelp", presetText ("<P id=\"attack\" v=\"0.5\"/>"));  // not in the copy

    struct ResultCase
    {
        int result;
        juce::String expectedName;
        bool slotAAfter;
    };
    // Ids from 1 to 4999 all make slot A current, even when nothing loads; 0, negative ids and ids
    // from 5002 up leave the slot alone. 5000 and 5001 are commands and are tested elsewhere.
    const ResultCase cases[] = {
        { 1, factory[0].name, true },
        { (int) factory.size(), factory.back().name, true },
        { (int) factory.size() + 1, "unchanged", true },  // past the factory list: loads nothing
        { 999, "unchanged", true },
        { 1000, "Listed", true },
        { 1001, "unchanged", true },  // the file vanished after the menu opened
        { 1002, "unchanged", true },  // past the listed files
        { 4999, "unchanged", true },
        { 0, "unchanged", false },  // dismissed
        { -1, "unchanged", false },
        { 5002, "unchanged", false },
        { 100000, "unchanged", false },
    };

    for (const auto& c : cases)
    {
        // Every case starts from the same name, attack value and slot, so its expectations do not
        // depend on the case before it; an attack of 0.75 shows whether anything was loaded.
        presets.currentPresetName = "unchanged";
        presettest::setPlain (processor, "attack", 0.75f);
        processor.activeSnapshot = 1;

        content.handlePresetMenuResult (c.result, files);

        EXPECT_EQ (presets.currentPresetName, c.expectedName) << c.result;
        EXPECT_EQ (processor.activeSnapshot, c.slotAAfter ? 0 : 1) << c.result;
        // Only the listed file has a known attack value; the factory presets' values are not
        // checked here.
        if (c.result == 1000)
        {
            EXPECT_FLOAT_EQ (presettest::plain (processor, "attack"), 0.125f);
        }
        else if (c.expectedName == "unchanged")
        {
            EXPECT_FLOAT_EQ (presettest::plain (processor, "attack"), 0.75f) << c.result;
        }
    }
}

// Opening the folder creates it; with no opener installed nothing is reported.
TEST_F (Menus, OpeningThePresetsFolderCreatesItAndLeavesThePresetsAlone)
{
    // The folder is deleted first so that its creation can be seen.
    presettest::presetsFolder().deleteRecursively();
    processor.activeSnapshot = 1;

    content.handlePresetMenuResult (5001, {});
    EXPECT_TRUE (presettest::presetsFolder().isDirectory());
    // The folder command is not a preset item, so slot B stays current.
    EXPECT_EQ (processor.activeSnapshot, 1);

    presettest::presetsFolder().deleteRecursively();
    content.handleMainMenuResult (2);
    EXPECT_TRUE (presettest::presetsFolder().isDirectory());
}

TEST_F (Menus, MainMenuResultsSetTheScaleAndSwitchGpuRendering)
{
    std::vector<float> scales;
    content.onScaleChange = [&scales] (float s) { scales.push_back (s); };

    // Only ids 160 to 215 produce a scale; 2, 3 and 4 are left out because they would open the
    // folder, the About box or toggle the GPU.
    for (const auto result : { 160, 170, 180, 190, 200, 215, 0, 1, 5, 100, 300, 1000 })
        content.handleMainMenuResult (result);
    EXPECT_EQ (scales, (std::vector<float> { 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.15f }));
    EXPECT_TRUE (isGpuEnabled());  // no "gpu.txt" yet: on

    const auto gpuFile = getUserDataFolder().getChildFile ("gpu.txt");
    // From the default of on, the first toggle writes "0" and the second writes "1".
    content.handleMainMenuResult (4);
    EXPECT_EQ (gpuFile.loadFileAsString(), "0");
    content.handleMainMenuResult (4);
    EXPECT_EQ (gpuFile.loadFileAsString(), "1");

    content.onScaleChange = nullptr;
    content.handleMainMenuResult (215);  // nobody to tell: nothing happens
}

// A menu's answer can arrive after its editor was closed: it must not reach the deleted
// content, while the processor lives on.
TEST_F (Menus, AnswersArrivingAfterTheContentWasDeletedAreDropped)
{
    auto& presets = *processor.presetManager;
    presets.currentPresetName = "before";
    processor.activeSnapshot = 1;
    bool scaleChanged = false;

    auto doomed = std::make_unique<kui::Content> (processor);
    doomed->onScaleChange = [&scaleChanged] (float) { scaleChanged = true; };
    auto presetAnswer = doomed->makePresetMenuCallback ({});
    auto mainAnswer = doomed->makeMainMenuCallback();
    // The content is destroyed before any of its callbacks runs, so each call below must find it
    // gone.
    doomed.reset();

    presetAnswer (1);
    mainAnswer (160);
    mainAnswer (4);

    EXPECT_EQ (presets.currentPresetName, "before");
    EXPECT_EQ (processor.activeSnapshot, 1);
    EXPECT_FALSE (scaleChanged);
    // SetUp deleted gpu.txt, so its absence shows that the GPU toggle never ran.
    EXPECT_FALSE (getUserDataFolder().getChildFile ("gpu.txt").exists());

    // While the content lives, the same answers do reach it.
    auto alive = content.makePresetMenuCallback ({});
    alive (1);
    EXPECT_EQ (presets.currentPresetName, presets.factoryPresets[0].name);
    EXPECT_EQ (processor.activeSnapshot, 0);
}

TEST_F (Menus, AboutBoxShowsProductVersionAndMaker)
{
    const auto options = kui::makeAboutBoxOptions (&content);

    EXPECT_EQ (options.getIconType(), juce::MessageBoxIconType::InfoIcon);
    EXPECT_EQ (options.getTitle(), "ZIRNO");
    EXPECT_EQ (options.getNumButtons(), 1);
    EXPECT_EQ (options.getButtonText (0), "OK");
    EXPECT_EQ (options.getAssociatedComponent(), &content);

    const auto message = options.getMessage();
    EXPECT_TRUE (message.contains ("1.0.0")) << message;
    // The text after the first blank line is the maker alone.
    EXPECT_EQ (message.fromFirstOccurrenceOf ("\n\n", false, false), "VANTUR");
    // Line breaks in the message are "\n" only.
    EXPECT_FALSE (message.contains ("\r"));
}
}
