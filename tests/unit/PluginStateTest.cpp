/*
 * Tests how ZirnoProcessor saves and restores host state. getStateInformation writes a binary
 * block: the bytes VC2!, a little-endian length, one line of XML and a closing zero byte.
 * setStateInformation reads that block back. Small helpers save a block, read its length field and
 * text, and wrap arbitrary bytes in the same layout, so damaged or hand-edited XML can be fed in.
 * The PluginState fixture moves a processor away from its start (factory preset 7, mix 63, bypass
 * on, extra UI properties), so that both a restore and a rejection are visible. The cases cover
 * layout, repeatability, round trips, rejected input, the UI child, number parsing and damaged
 * trees.
 */
#include "tests/unit/OutsideNumberCases.h"
#include "tests/unit/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace presettest;

namespace
{
// Saves into a new empty block; the replacement test covers a destination that already holds data.
juce::MemoryBlock saveState (ZirnoProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The length is the 32-bit little-endian word at byte offset 4, right after the four magic bytes;
// littleEndianInt reads it the same way on any host byte order.
juce::uint32 lengthField (const juce::MemoryBlock& block)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4);
}

juce::String xmlText (const juce::MemoryBlock& block)
{
    // Takes exactly lengthField bytes after the 8-byte header as UTF-8, so the closing zero is
    // left out; the block must be at least 8 bytes long and its length field must fit the data.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (lengthField (block)));
}

// A block laid out the way the processor writes one, around any bytes.
juce::MemoryBlock blockFromXmlBytes (const char* bytes, std::size_t numBytes)
{
    juce::MemoryOutputStream out;
    // writeInt writes little-endian, the same order lengthField reads, and this value is the magic
    // the processor's own blocks start with.
    out.writeInt (0x21324356);
    // The length counts only the XML bytes and not the closing zero, so a block built here is
    // always numBytes + 9 bytes long.
    out.writeInt (static_cast<int> (numBytes));
    out.write (bytes, numBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock blockFromXmlText (const juce::String& text)
{
    // getNumBytesAsUTF8 excludes the terminating null, which keeps the same rule for the length
    // field.
    return blockFromXmlBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool sameNumber (double a, double b)
{
    // NaN never equals itself, so two NaNs are treated as the same number here; the UI-number
    // cases expect NaN to survive a round trip.
    return a == b || (std::isnan (a) && std::isnan (b));
}

void restore (ZirnoProcessor& processor, const juce::MemoryBlock& block)
{
    // setStateInformation takes an int size, so the block size is narrowed; the blocks built in
    // these tests fit well within it.
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// A processor moved away from its start so that a restore, or its absence, shows.
class PluginState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The UI-child check in the layout test expects this preset's name, Coros, after SetUp.
        processor.presetManager->loadFactoryPreset (7);
        // mix 63 is the value later tests look for to tell whether a restore was applied.
        setPlain (processor, "mix", 63.0f);
        setPlain (processor, "bypass", 1.0f);
        // scale and meter live only in uiState and travel in the UI child, not as parameters.
        processor.uiState.setProperty ("scale", 0.75, nullptr);
        processor.uiState.setProperty ("meter", 2, nullptr);
    }

    void expectUnchanged (const std::vector<float>& values, const juce::ValueTree& ui, const juce::String& name)
    {
        EXPECT_EQ (allPlainValues (processor), values);
        EXPECT_TRUE (processor.uiState.isEquivalentTo (ui));
        EXPECT_EQ (processor.presetManager->currentPresetName, name);
    }

    ZirnoProcessor processor;
};
} // namespace

TEST_F (PluginState, BlockIsMagicLengthOneLineXmlAndZero)
{
    const auto block = saveState (processor);
    const auto* bytes = static_cast<const char*> (block.getData());

    // A block needs the 8-byte header, at least one XML byte and the closing zero, so it must be
    // longer than 9 bytes.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    // 8 header bytes plus 1 closing zero; the length field covers only the XML text.
    EXPECT_EQ (lengthField (block) + 9u, block.getSize());
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = xmlText (block);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ZIRNOPARAMS"));
    // The XML must be on a single line with no line breaks or tabs, and it must hold no embedded
    // zero.
    EXPECT_FALSE (text.containsAnyOf ("\r\n\t"));
    EXPECT_FALSE (text.containsChar (0));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // Fourteen PARAM children plus one UI child.
    ASSERT_EQ (xml->getNumChildElements(), 15);

    juce::StringArray ids;
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), "PARAM");
        ids.add (xml->getChildElement (i)->getStringAttribute ("id"));
    }

    // Both lists are sorted before comparing, because only the set of PARAM ids is checked and not
    // their order; sort(false) is case-sensitive.
    ids.sort (false);
    juce::StringArray expectedIds (allIds, 14);
    expectedIds.sort (false);
    EXPECT_EQ (ids, expectedIds);

    const auto* ui = xml->getChildElement (14);
    EXPECT_EQ (ui->getTagName(), "UI");
    EXPECT_EQ (ui->getStringAttribute ("preset"), "Coros");
    // Saving also stores the current preset name in uiState's preset property, and that property
    // is what the UI child carries.
    EXPECT_EQ (processor.uiState.getProperty ("preset").toString(), "Coros");
    EXPECT_EQ (xml->getNumChildElements(), 15) << "exactly one UI child";
}

TEST_F (PluginState, SavingIsRepeatableAndReplacesTheDestination)
{
    const auto first = saveState (processor);
    // Two saves with no change in between must give identical bytes.
    EXPECT_EQ (saveState (processor), first);

    // The destination is three times larger and filled with a marker byte. It must come out equal
    // to a fresh save, so its old size and contents are replaced rather than appended to or left
    // in the tail.
    juce::MemoryBlock dest (first.getSize() * 3, true);
    dest.fillWith (0x5a);
    processor.getStateInformation (dest);
    EXPECT_EQ (dest, first);
}

TEST_F (PluginState, RoundTripIntoANewProcessorKeepsValuesUiAndPresetName)
{
    // Names come from file names, which may hold any character but "/" on Linux.
    processor.presetManager->currentPresetName = juce::String::fromUTF8 ("Un nombre \xc2\xb7 con <signos> & \"comillas\" '\x01\t\x7f");
    // The name mixes characters that have meaning in XML with control characters, so the round
    // trip shows that each comes back unchanged.
    const auto block = saveState (processor);

    ZirnoProcessor other;
    restore (other, block);

    EXPECT_EQ (allPlainValues (other), allPlainValues (processor));
    EXPECT_EQ (other.presetManager->currentPresetName, processor.presetManager->currentPresetName);
    EXPECT_TRUE (other.uiState.isEquivalentTo (processor.uiState));
    EXPECT_FALSE (other.apvts.state.getChildWithName ("UI").isValid()) << "UI lives in uiState, not the parameters";
    // Saving the restored processor gives the same bytes, so a restore keeps everything a save
    // writes.
    EXPECT_EQ (saveState (other), block);
}

TEST_F (PluginState, RejectedBlocksChangeNothing)
{
    const auto good = saveState (processor);
    const auto goodText = xmlText (good);

    // Move away from the saved state, then try to restore damaged copies of it.
    processor.presetManager->loadFactoryPreset (2);
    // meter is changed as well, so a refused restore that still touched uiState would show.
    processor.uiState.setProperty ("meter", 0, nullptr);
    const auto values = allPlainValues (processor);
    const auto ui = processor.uiState.createCopy();
    const auto name = processor.presetManager->currentPresetName;

    // Copies the good block and replaces only its length field; swapIfBigEndian keeps the stored
    // bytes little-endian on any host.
    auto withLength = [&good] (juce::uint32 length)
    {
        auto copy = good;
        auto* field = static_cast<char*> (copy.getData()) + 4;
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        std::memcpy (field, &le, 4);
        return copy;
    };

    // The text ends in a lone lead byte of a multi-byte sequence, so it is not valid UTF-8.
    static const char invalidUtf8[] = "<ZIRNOPARAMS><UI preset=\"x\"/>\xf4";
    std::string deep = "<ZIRNOPARAMS>";
    // 100000 nested elements that are never closed; the case must be refused like the others.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";

    auto wrongMagic = good;
    // Only the fourth magic byte changes; the length field and the XML stay intact.
    static_cast<char*> (wrongMagic.getData())[3] = '?';

    // Each case damages one thing: the size (under 10 bytes), the magic, the length field (zero,
    // top bit set or all ones), or the XML itself (not XML, another root tag, truncated text, bad
    // UTF-8, deep nesting, a processing instruction inside an element, a character reference or
    // end tag cut short, or a DOCTYPE with a self-referencing entity).
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "0 bytes", juce::MemoryBlock() },
        { "8 bytes", juce::MemoryBlock (good.getData(), 8) },
        { "9 bytes", juce::MemoryBlock (good.getData(), 9) },
        { "wrong magic", wrongMagic },
        { "length 0", withLength (0) },
        { "length with top bit", withLength (0x80000000u | static_cast<juce::uint32> (good.getSize() - 9)) },
        { "length -1", withLength (0xffffffffu) },
        { "not XML", blockFromXmlText ("ZIRNOPARAMS hola") },
        { "other root", blockFromXmlText (goodText.replace ("ZIRNOPARAMS", "OTHERPARAMS")) },
        { "cut short", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "invalid UTF-8", blockFromXmlBytes (invalidUtf8, sizeof (invalidUtf8) - 1) },
        { "nested too deep", blockFromXmlBytes (deep.data(), deep.size()) },
        { "instruction inside", blockFromXmlText ("<ZIRNOPARAMS><UI preset=\"x\"/><?x?>b</ZIRNOPARAMS>") },
        { "reference cut short", blockFromXmlText ("<ZIRNOPARAMS><UI preset=\"&#x") },
        { "end tag cut short", blockFromXmlText ("<ZIRNOPARAMS><UI preset=\"x\"/></ZIRNOPARAMS") },
        { "document type", blockFromXmlText ("<!DOCTYPE ZIRNOPARAMS [<!ENTITY a \"&a;\">]><ZIRNOPARAMS><UI preset=\"&a;\"/></ZIRNOPARAMS>") },
    };

    for (const auto& [label, block] : cases)
    {
        SCOPED_TRACE (label);
        restore (processor, block);
        // Every case is checked against the same snapshot, so a case that changes state also makes
        // every later case fail.
        expectUnchanged (values, ui, name);
    }

    // Null data and negative sizes, down to the smallest int, must be ignored too.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (good.getData(), -5);
    processor.setStateInformation (good.getData(), std::numeric_limits<int>::min());
    expectUnchanged (values, ui, name);
}

TEST_F (PluginState, LengthFieldLargerThanTheDataIsCutToTheData)
{
    const auto block = saveState (processor);
    // Moving to preset 0 first means that accepting the block shows as Coros and mix 63 coming
    // back.
    processor.presetManager->loadFactoryPreset (0);

    auto longer = block;
    // 0x7fffffff is the largest positive 32-bit length and far beyond the block; only the bytes
    // that exist are read, and the restore still succeeds.
    const auto huge = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (0x7fffffff));
    std::memcpy (static_cast<char*> (longer.getData()) + 4, &huge, 4);
    restore (processor, longer);
    EXPECT_EQ (processor.presetManager->currentPresetName, "Coros");
    EXPECT_EQ (plain (processor, "mix"), 63.0f);
}

TEST_F (PluginState, LowerCaseRootTagIsAcceptedAndKept)
{
    // Only the root tag's case changes; the rest of the saved XML is left as it was.
    auto text = xmlText (saveState (processor)).replace ("ZIRNOPARAMS", "zirnoparams");
    processor.presetManager->loadFactoryPreset (0);

    restore (processor, blockFromXmlText (text));
    EXPECT_EQ (processor.presetManager->currentPresetName, "Coros");
    EXPECT_EQ (plain (processor, "mix"), 63.0f);
    // The restored tree keeps the lower-case type, and the next save writes that spelling back.
    EXPECT_EQ (processor.apvts.state.getType().toString(), "zirnoparams");
    EXPECT_TRUE (xmlText (saveState (processor)).contains ("<zirnoparams>"));

    // And the processor keeps accepting blocks in either spelling afterwards.
    ZirnoProcessor other;
    restore (processor, saveState (other));
    // A new processor saves the upper-case root with the preset name VOZ PRESENTE - VANTUR; the
    // processor must still accept it after having taken a lower-case root.
    EXPECT_EQ (processor.presetManager->currentPresetName, "VOZ PRESENTE - VANTUR");
}

TEST_F (PluginState, UiChildDecidesUiStateAndPresetName)
{
    const auto saved = xmlText (saveState (processor)); // uiState now holds preset "Coros"
    // Cuts the text at the UI child and closes the root, so only the PARAM elements are left.
    const auto withoutUi = saved.upToFirstOccurrenceOf ("<UI ", false, false) + "</ZIRNOPARAMS>";

    // No UI child: parameters restored, uiState kept, the name taken from uiState's "preset".
    processor.presetManager->loadFactoryPreset (1);
    setPlain (processor, "mix", 10.0f);
    restore (processor, blockFromXmlText (withoutUi));
    EXPECT_EQ (plain (processor, "mix"), 63.0f);
    EXPECT_EQ (processor.uiState.getProperty ("scale"), juce::var (0.75));
    EXPECT_EQ (static_cast<int> (processor.uiState.getProperty ("meter")), 2);
    EXPECT_EQ (processor.presetManager->currentPresetName, "Coros");

    // A UI child with only "preset" replaces uiState whole: "meter" and "scale" are gone.
    restore (processor, blockFromXmlText (withoutUi.replace ("</ZIRNOPARAMS>", "<UI preset=\"Otro\"/></ZIRNOPARAMS>")));
    EXPECT_EQ (processor.presetManager->currentPresetName, "Otro");
    EXPECT_FALSE (processor.uiState.hasProperty ("meter"));
    EXPECT_FALSE (processor.uiState.hasProperty ("scale"));
    // Otro matches no factory preset, and an empty file list is passed, so the index is -1.
    EXPECT_EQ (processor.presetManager->getCurrentPresetIndex ({}), -1);

    // A UI child without "preset" leaves the name as it was.
    restore (processor, blockFromXmlText (withoutUi.replace ("</ZIRNOPARAMS>", "<UI meter=\"0\"/></ZIRNOPARAMS>")));
    EXPECT_EQ (processor.presetManager->currentPresetName, "Otro");
}

TEST_F (PluginState, UiNumbersAreReadOnceAsNumbersWhateverTheirText)
{
    const auto saved = xmlText (saveState (processor));
    // The root is left open here, and each case appends its own UI child and closing tag.
    const auto withoutUi = saved.upToFirstOccurrenceOf ("<UI ", false, false);

    struct UiCase
    {
        const char* scale;
        const char* meter;
        double expectedScale;
        int expectedMeter;
    };
    // scale is read as a double and meter as an int from the number the text starts with, after
    // leading spaces: " 0.9x" gives 0.9 and "1.7" gives 1. Values past the limits saturate, to
    // infinity or the int maximum and minimum, while a tiny negative gives 0. "nan" gives NaN for
    // scale and 0 for meter, and text with no number gives 0.
    const UiCase cases[] = {
        { "1.25", "2", 1.25, 2 },
        { " 0.9x", "1.7", 0.9, 1 },
        { "1e99999999999", "-2147483648", std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min() },
        { "-1e-99999999999", "99999999999999999999", 0.0, std::numeric_limits<int>::max() },
        { "nan", "nan", std::numeric_limits<double>::quiet_NaN(), 0 },
        { "letters", "", 0.0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " " + c.meter);
        restore (processor, blockFromXmlText (withoutUi + "<UI scale=\"" + c.scale + "\" meter=\"" + c.meter
                                              + "\"/></ZIRNOPARAMS>"));

        const auto scale = processor.uiState.getProperty ("scale");
        const auto meter = processor.uiState.getProperty ("meter");
        // Both must be stored as typed numbers, a double and an int, not as the attribute's text.
        ASSERT_TRUE (scale.isDouble());
        ASSERT_TRUE (meter.isInt());
        EXPECT_TRUE (sameNumber ((double) scale, c.expectedScale)) << (double) scale;
        EXPECT_EQ ((int) meter, c.expectedMeter);

        // As read, so they are saved and restored again.
        ZirnoProcessor fresh;
        restore (fresh, saveState (processor));
        EXPECT_TRUE (sameNumber ((double) fresh.uiState.getProperty ("scale"), c.expectedScale));
        EXPECT_EQ ((int) fresh.uiState.getProperty ("meter"), c.expectedMeter);
    }
}

TEST_F (PluginState, OddParameterValuesAreClampedOrFallBackToDefaults)
{
    const auto text = xmlText (saveState (processor));
    // Rewrites the saved text so the named PARAM element carries the given value text; everything
    // from its closing "/>" onward is kept.
    auto withValue = [&text] (const char* id, const char* value)
    {
        const auto start = text.indexOf ("<PARAM id=\"" + juce::String (id) + "\"");
        const auto end = text.indexOf (start, "/>");
        return text.substring (0, start) + "<PARAM id=\"" + id + "\" value=\"" + value + "\"" + text.substring (end);
    };

    struct OddCase
    {
        const char* id;
        const char* value;
        float expected;
    };
    // For a float parameter, NaN falls back to the default and infinities clamp to the range ends;
    // curva 7 clamps to its maximum of 2.
    const OddCase cases[] = {
        { "thresh", "nan", -10.0f },  // not a number: the default
        { "tipo", "NaN", 1.0f },
        { "mix", "1e999", 100.0f },   // clamped
        { "out", "-inf", -24.0f },
        { "curva", "7", 2.0f },
        { "link", "hola", 0.0f },     // text reads as 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        restore (processor, blockFromXmlText (withValue (c.id, c.value)));
        const auto value = plain (processor, c.id);
        EXPECT_EQ (value, c.expected);
        // The normalised value the host reads must not be NaN either, whatever text was read.
        EXPECT_FALSE (std::isnan (processor.apvts.getParameter (c.id)->getValue()));
    }

    // The same list of number texts is also run through the preset file reader, so both readers
    // must agree on each expected value.
    for (const auto& c : outsideNumberCases())
    {
        SCOPED_TRACE (c.text.substr (0, 40));
        restore (processor, blockFromXmlText (withValue (c.id, c.text.c_str())));
        EXPECT_EQ (plain (processor, c.id), c.expected);
    }
}

TEST_F (PluginState, ParameterMissingFromARestoredBlockTakesItsDefaultAndSavesIt)
{
    // As an older or damaged block might be: "mix" without its element, or without its value.
    const auto text = xmlText (saveState (processor));
    const auto start = text.indexOf ("<PARAM id=\"mix\"");
    const auto end = text.indexOf (start, "/>");
    // Two variants: the mix element removed together with its "/>", and the element kept with its
    // value attribute dropped.
    const juce::String variants[] = { text.substring (0, start) + text.substring (end + 2),
                                      text.substring (0, start) + "<PARAM id=\"mix\"" + text.substring (end) };

    for (const auto& variant : variants)
    {
        // mix is set away from its default on each round so that the reset to 100 shows.
        setPlain (processor, "mix", 63.0f);
        restore (processor, blockFromXmlText (variant));
        EXPECT_EQ (plain (processor, "mix"), 100.0f) << variant;
        // thresh -3 comes from the state saved under preset 7, which shows that the other
        // parameters are still restored.
        EXPECT_EQ (plain (processor, "thresh"), -3.0f) << variant;

        ZirnoProcessor other;
        // The default taken for the missing parameter is also what gets saved, so another
        // processor restores 100 too.
        restore (other, saveState (processor));
        EXPECT_EQ (plain (other, "mix"), 100.0f) << variant;
    }
}

TEST_F (PluginState, AttributeWrittenTwiceRestoresAndSavesTheSameValue)
{
    auto text = xmlText (saveState (processor));
    const auto start = text.indexOf ("<PARAM id=\"mix\"");
    const auto end = text.indexOf (start, "/>");
    // A duplicated attribute: the first value, 20, wins on restore, and 20 is also the value
    // saved.
    text = text.substring (0, start) + "<PARAM id=\"mix\" value=\"20\" value=\"80\"" + text.substring (end);
    // The saved UI child already has a preset attribute, so inserting one before it makes the
    // attribute appear twice, and the first one, Primero, must win.
    text = text.replace ("<UI ", "<UI preset=\"Primero\" ");

    restore (processor, blockFromXmlText (text));
    EXPECT_EQ (plain (processor, "mix"), 20.0f);
    EXPECT_EQ (processor.presetManager->currentPresetName, "Primero");

    ZirnoProcessor other;
    restore (other, saveState (processor));
    EXPECT_EQ (plain (other, "mix"), 20.0f);
    EXPECT_EQ (other.presetManager->currentPresetName, "Primero");
}

TEST_F (PluginState, DamagedTreeIsRestoredInTheShapeThatIsSaved)
{
    // The children of a damaged tree, and the mix it restores (100 % is mix's default).
    struct DamagedTree
    {
        const char* what;
        const char* children;
        float mix;
    };
    // In each case the first top-level PARAM element for mix decides. Elements of another type,
    // elements inside UI and elements nested in a PARAM are not read. With no such element, mix
    // falls back to its default of 100.
    const DamagedTree cases[] = {
        { "a UI element holding a parameter's id, then more UI elements",
          R"(<UI id="trim" value="3"/><UI/><UI/>)", 100.0f },
        { "an element of another type with a parameter's id",
          R"(<X id="mix" value="80"/><PARAM id="mix" value="20"/>)", 20.0f },
        { "a parameter's element twice", R"(<PARAM id="mix" value="20"/><PARAM id="mix" value="80"/>)", 20.0f },
        { "a parameter's element inside the UI element",
          R"(<UI preset="P"><PARAM id="mix" value="80"/></UI><PARAM id="mix" value="20"/>)", 20.0f },
        { "an element for no parameter, and one inside a parameter's element",
          R"(<PARAM id="otro" value="1"/><PARAM id="mix" value="20" extra="1"><PARAM id="mix" value="80"/></PARAM>)", 20.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Only the children are given, with no XML declaration or root attributes; parameters with
        // no element take their defaults.
        restore (processor, blockFromXmlText (juce::String ("<ZIRNOPARAMS>") + c.children + "</ZIRNOPARAMS>"));
        EXPECT_EQ (plain (processor, "mix"), c.mix);

        // Saved as every block is: one element per parameter, with its id and at most its value,
        // and the UI last.
        const auto saved = saveState (processor);
        const auto xml = juce::parseXML (xmlText (saved));
        ASSERT_NE (xml, nullptr);
        // However damaged the input, the save holds exactly one element per parameter plus the UI
        // element.
        ASSERT_EQ (xml->getNumChildElements(), (int) processor.getParameters().size() + 1);
        juce::StringArray ids;

        for (auto* child : xml->getChildIterator())
        {
            // The last child must be the UI element with no children of its own, so elements that
            // were nested inside UI in the input are not saved.
            if (child == xml->getChildElement (xml->getNumChildElements() - 1))
            {
                EXPECT_TRUE (child->hasTagName ("UI"));
                EXPECT_EQ (child->getNumChildElements(), 0);
                continue;
            }

            EXPECT_TRUE (child->hasTagName ("PARAM"));
            EXPECT_EQ (child->getNumChildElements(), 0);

            for (int i = 0; i < child->getNumAttributes(); ++i)
                EXPECT_TRUE (child->getAttributeName (i) == "id" || child->getAttributeName (i) == "value")
                    << child->getAttributeName (i);
            // addIfNotAlreadyThere counts each id once, so a duplicate element would make the
            // count below come out short.
            ids.addIfNotAlreadyThere (child->getStringAttribute ("id"));
        }

        EXPECT_EQ (ids.size(), (int) processor.getParameters().size());

        // What plays is what the next restore brings back.
        ZirnoProcessor other;
        restore (other, saved);
        EXPECT_EQ (allPlainValues (other), allPlainValues (processor));
        EXPECT_TRUE (other.uiState.isEquivalentTo (processor.uiState));
    }
}
