// Bounded, deterministic mutation fuzzing of the two readers of outside data: state blocks from
// hosts and user preset files from disk. Every input starts from a valid one and is damaged in
// the ways real damage and hostile editing look like; the checks in FuzzChecks must hold for
// each.
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/Mutator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
std::string withHeader (const std::string& text, std::uint32_t length)
{
    std::string block ("VC2!");
    for (int shift = 0; shift < 32; shift += 8)
        block.push_back (static_cast<char> ((length >> shift) & 0xffu));
    return block + text + std::string (1, '\0');
}
} // namespace

namespace
{
class MutationFuzz : public ::testing::Test
{
protected:
    void TearDown() override { fuzzchecks::releaseSharedProcessor(); }
};
} // namespace

TEST_F (MutationFuzz, StateBlocks)
{
    const auto valid = fuzzchecks::validStateBlock();
    const auto text = valid.substr (8, valid.size() - 9);
    ASSERT_EQ (fuzzchecks::checkStateBlock (valid.data(), valid.size()), "");

    fuzzing::Mutator mutator (0x5eed0001u);
    int failures = 0;

    for (int i = 0; i < 20000 && failures < 5; ++i)
    {
        std::string input;

        switch (i % 3)
        {
            case 0: // damage anywhere, header included
                input = valid;
                mutator.mutate (input);
                break;
            case 1: // damaged XML behind a header that claims exactly its length
            {
                auto damaged = text;
                mutator.mutate (damaged);
                input = withHeader (damaged, static_cast<std::uint32_t> (damaged.size()));
                break;
            }
            default: // intact XML behind a length field that lies
            {
                const std::uint32_t lengths[] = { 0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffffffu,
                                                  static_cast<std::uint32_t> (mutator.below (text.size() + 32)) };
                input = withHeader (text, lengths[mutator.below (std::size (lengths))]);
                input.resize (mutator.below (input.size() + 1));
                break;
            }
        }

        const auto problem = fuzzchecks::checkStateBlock (input.data(), input.size());

        if (! problem.empty())
        {
            ++failures;
            ADD_FAILURE() << "input " << i << ": " << problem << "\n" << ::testing::PrintToString (input);
        }
    }
}

TEST_F (MutationFuzz, PresetFiles)
{
    const auto valid = fuzzchecks::validPresetFile();
    ASSERT_EQ (fuzzchecks::checkPresetFile (valid.data(), valid.size()), "");

    fuzzing::Mutator mutator (0x5eed0002u);
    int failures = 0;

    for (int i = 0; i < 3000 && failures < 5; ++i)
    {
        auto input = valid;
        mutator.mutate (input);

        const auto problem = fuzzchecks::checkPresetFile (input.data(), input.size());

        if (! problem.empty())
        {
            ++failures;
            ADD_FAILURE() << "input " << i << ": " << problem << "\n" << ::testing::PrintToString (input);
        }
    }
}

// Inputs that once made JUCE's parser loop for ever; each reader must refuse or finish them.
TEST_F (MutationFuzz, InputsThatOnceHungTheParser)
{
    const std::string inputs[] = {
        std::string ("VC2!-->=<-->=<-->=)=)</--><!--->-\001\001\001\001=)=)</--><\077--->-\001\001\001\001\001\001\001"
        "\001\001\001\001\001\001\001\001\001\001\001\001\001\001\001)</--><!--->-\001\001\001\001\001\001->=<-->=)=)</--><!--->-\001\001\001"
        "\001=)=)</--><!--->-\001\001\001\001\001=)</-->&\077\001\001\001=)</-->&\077>\001\001\001\001\001\001\001\001\001\001->=)=)"
        "<\001\001\000\000\000\000\000\001\000\001\001\001\001\001\001\001\001\001\001\001\001\001\001\001\001\001\001->=)=)</-->&\077>", 222),
        std::string ("VC2!-->=<--F->=-<\077>=)<-->F)=->=)<--><UC4!-->=<-->\077>=)--->=-", 59),
        std::string ("<P>><\077\077<<\077>>", 12),
    };

    for (const auto& input : inputs)
    {
        EXPECT_EQ (fuzzchecks::checkStateBlock (input.data(), input.size()), "");
        EXPECT_EQ (fuzzchecks::checkPresetFile (input.data(), input.size()), "");

        if (input.size() > 8)
        {
            EXPECT_EQ (fuzzchecks::checkPresetFile (input.data() + 8, input.size() - 8), "");
        }
    }
}
