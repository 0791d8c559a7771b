// A state handed to the plug-in's IComponent::setState through a stream that reports its size, as
// Debian 12's Ardour hands over the state kept in a project or preset file. JUCE's part of every
// state is a trailer at its end: 8 zero bytes, JUCE's private data, an 8-byte size field and
// "JUCEPrivateData". A damaged file may hold any size field there; whatever it claims, the
// plug-in must never be handed more than the bytes that are there, and a state whose trailer
// does not fit changes nothing. In the damaged states no byte before the size field is zero: the
// plug-in's own part runs into the trailer without its zero byte, claiming more than it holds,
// so a length handed on beyond the state shows as a read past its end.
#include "tests/host/HostedPlugin.h"
#include "tests/host/LikeArdour73.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

using hosttest::LikeArdour73;
using hosttest::SizedStream;

namespace
{
constexpr std::string_view trailerId = "JUCEPrivateData";
constexpr std::size_t sizeFieldBytes = 8;

std::vector<char> savedState (LikeArdour73& host)
{
    SizedStream stream;
    host.saveState (stream);
    return stream.bytes;
}

void putLittleEndian (std::vector<char>& bytes, std::size_t at, std::uint64_t value)
{
    for (std::size_t i = 0; i < sizeFieldBytes; ++i)
        bytes[at + i] = static_cast<char> ((value >> (8 * i)) & 0xffu);
}

// The plug-in's part of a saved state, without the zero byte that ends its text and with a length
// that claims more than it holds.
std::vector<char> unterminatedPluginPart (const std::vector<char>& saved)
{
    std::vector<char> part { 'V', 'C', '2', '!', '\xff', '\xff', '\xff', '\x7f' };
    part.insert (part.end(), saved.begin() + 8, std::find (saved.begin() + 8, saved.end(), '\0'));
    return part;
}

// What comes before the size field, then a size field holding value, then the trailer's name.
std::vector<char> withTrailer (std::vector<char> beforeSizeField, std::uint64_t value)
{
    const auto at = beforeSizeField.size();
    beforeSizeField.resize (at + sizeFieldBytes);
    putLittleEndian (beforeSizeField, at, value);
    beforeSizeField.insert (beforeSizeField.end(), trailerId.begin(), trailerId.end());
    return beforeSizeField;
}
} // namespace

TEST (HostStateTrailer, ATrailerThatDoesNotFitChangesNothingAndJucesOwnRestores)
{
    LikeArdour73 host (hosttest::zirnoModule(), nullptr);
    const auto umbral = host.parameterId ("Umbral");

    // A state as the plug-in saves it, trailer and all; then the plug-in is moved away from it.
    host.setParameter (umbral, 0.25);
    const auto valid = savedState (host);
    host.setParameter (umbral, 0.6);
    const auto moved = savedState (host);
    ASSERT_NE (valid, moved);

    // Damaged states: the plug-in's part, the 8 bytes before the private data (not zero here), no
    // private data, and a size field.
    auto beforeSizeField = unterminatedPluginPart (valid);
    beforeSizeField.resize (beforeSizeField.size() + 8, ' ');
    const auto room = (std::uint64_t) beforeSizeField.size(); // bytes before the size field

    struct TrailerCase
    {
        const char* what;
        std::vector<char> state;
        bool restores;
    };
    const TrailerCase cases[] = {
        { "a size field that claims 1 byte too many", withTrailer (beforeSizeField, room - 8 + 1), false },
        { "a size field that claims far too many", withTrailer (beforeSizeField, std::uint64_t { 1 } << 40), false },
        { "a size field that wraps the length to a large positive one",
          withTrailer (beforeSizeField, room - (std::uint64_t { 1 } << 16)), false },
        { "a size field that claims exactly the whole state", withTrailer (beforeSizeField, room), false },
        { "a state too short for the 8 bytes before the private data", withTrailer ({ 'V', 'C', '2', '!' }, 0), false },
        { "the state as the plug-in saved it, with JUCE's own trailer", valid, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SizedStream before (moved);
        host.loadPreset (before);
        ASSERT_EQ (savedState (host), moved);

        SizedStream state (c.state);
        host.loadPreset (state);

        EXPECT_TRUE (savedState (host) == (c.restores ? valid : moved))
            << (c.restores ? "the state did not restore" : "a state whose trailer does not fit changed the plug-in's state");
        EXPECT_NEAR (host.parameterValue (umbral), c.restores ? 0.25 : 0.6, 1.0e-4);
    }
}
