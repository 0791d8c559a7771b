// The embedded resources as the editor finds them by name, and the one set of decoded assets
// that every open editor of the process shares.
#include "editor/Assets.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

namespace
{
// Points at the copy of a resource file under ZIRNO_RESOURCE_DIR, which the embedded bytes are
// compared against.
juce::File builtResource (const char* fileName)
{
    return juce::File (ZIRNO_RESOURCE_DIR).getChildFile (fileName);
}

struct JpegFrame
{
    // marker is the start-of-frame code, and width, height and components are read from that
    // segment's header.
    int marker, width, height, components;
};

// The first start-of-frame segment of a JPEG stream: its marker (0xC0 baseline, 0xC2
// progressive...), size and number of colour components.
std::optional<JpegFrame> readJpegFrame (const unsigned char* data, int size)
{
    // Starts at 2 to skip the two-byte start-of-image marker FF D8. Each segment after it is FF, a
    // marker byte, and a big-endian length that counts its own two bytes but not the marker.
    int at = 2;
    // at + 9 < size keeps every header byte read below inside the buffer. A byte other than 0xFF
    // where a segment should start ends the walk with no frame.
    while (at + 9 < size && data[at] == 0xFF)
    {
        const int marker = data[at + 1];
        const int length = (data[at + 2] << 8) | data[at + 3];
        // Markers C0 to CF are frame headers except C4, C8 and CC, which share that range in JPEG
        // but mean other things.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return JpegFrame { marker, (data[at + 7] << 8) | data[at + 8], (data[at + 5] << 8) | data[at + 6], data[at + 9] };
        // Jumps over the marker pair and the segment body to where the next FF should be.
        at += 2 + length;
    }
    return std::nullopt;
}
} // namespace

TEST (NamedResource, NamesThatAreNotResourcesGiveNullAndSizeZero)
{
    // Null, empty, wrong case, file names instead of resource names, a trailing space and an
    // unrelated name must all miss.
    for (const char* name : { (const char*) nullptr, "", "bg_JPG", "BG_JPG", "juralight_ttf", "JuraLight.ttf",
                              "Jura-Light.ttf", "GeistMonoRegular", "bg_jpg ", "x" })
    {
        // Preset to a nonzero value, so the test shows that the lookup writes 0 rather than
        // leaving size alone.
        int size = 12345;
        EXPECT_EQ (getNamedResource (name, size), nullptr) << (name == nullptr ? "(null)" : name);
        EXPECT_EQ (size, 0) << (name == nullptr ? "(null)" : name);
    }
}

TEST (NamedResource, EachResourceHoldsItsFileByteForByte)
{
    struct Case
    {
        const char* name;
        const char* file;
        int expectedSize;  // 0: whatever the build drew
        // TrueType fonts start with the version 00 01 00 00 and JPEG streams with FF D8.
        // signatureLength says how many of the four bytes count.
        unsigned char signature[4];
        int signatureLength;
    };
    const Case cases[] = {
        { "JuraLight_ttf", "Jura-Light.ttf", 154308, { 0x00, 0x01, 0x00, 0x00 }, 4 },
        { "JuraMedium_ttf", "Jura-Medium.ttf", 154488, { 0x00, 0x01, 0x00, 0x00 }, 4 },
        { "GeistMonoRegular_ttf", "GeistMono-Regular.ttf", 78232, { 0x00, 0x01, 0x00, 0x00 }, 4 },
        { "bg_jpg", "bg.jpg", 0, { 0xFF, 0xD8 }, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int size = 0;
        const auto* data = getNamedResource (c.name, size);
        ASSERT_NE (data, nullptr);
        // The background's size is not pinned here. The comparison with the file on disk below
        // still checks every byte.
        if (c.expectedSize != 0)
        {
            EXPECT_EQ (size, c.expectedSize);
        }
        EXPECT_EQ (std::memcmp (data, c.signature, (size_t) c.signatureLength), 0);

        juce::MemoryBlock onDisk;
        ASSERT_TRUE (builtResource (c.file).loadFileAsData (onDisk));
        // Sizes must match before the byte comparison, because it reads onDisk.getSize() bytes
        // from the embedded block and would run past that block if it were shorter.
        ASSERT_EQ ((size_t) size, onDisk.getSize());
        EXPECT_EQ (std::memcmp (data, onDisk.getData(), onDisk.getSize()), 0);
    }
}

TEST (NamedResource, BackgroundIsABaseline2400By1500ColourJpeg)
{
    int size = 0;
    const auto* data = reinterpret_cast<const unsigned char*> (getNamedResource ("bg_jpg", size));
    ASSERT_NE (data, nullptr);

    const auto frame = readJpegFrame (data, size);
    ASSERT_TRUE (frame.has_value());
    // 0xC0 is a baseline frame, and 3 components make it a colour image.
    EXPECT_EQ (frame->marker, 0xC0);
    EXPECT_EQ (frame->width, 2400);
    EXPECT_EQ (frame->height, 1500);
    EXPECT_EQ (frame->components, 3);

    // The same bytes, put through the loader the editor uses, must decode to the same size with no
    // alpha channel.
    const auto image = loadBackgroundImage();
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 2400);
    EXPECT_EQ (image.getHeight(), 1500);
    EXPECT_EQ (image.getFormat(), juce::Image::RGB);
}

TEST (Assets, LoadsThreeTypefacesAndTheBackground)
{
    const kui::Assets assets;
    // Both Jura faces report the family name "Jura", so only their style tells them apart.
    EXPECT_EQ (assets.lightTypeface->getName(), "Jura");
    EXPECT_EQ (assets.mediumTypeface->getName(), "Jura");
    EXPECT_EQ (assets.lightTypeface->getStyle(), "Light");
    EXPECT_EQ (assets.mediumTypeface->getStyle(), "Medium");
    EXPECT_EQ (assets.monoTypeface->getName(), "Geist Mono");
    EXPECT_EQ (assets.backgroundImage.getWidth(), 2400);

    // The mono font is built on the typeface the set already holds, at the height asked for.
    const auto mono = assets.getMonoFont (10.0f);
    EXPECT_FLOAT_EQ (mono.getHeight(), 10.0f);
    EXPECT_EQ (mono.getTypefacePtr(), assets.monoTypeface);

    // An unknown resource name gives no typeface instead of failing.
    EXPECT_EQ (loadTypeface ("nothing_ttf"), nullptr);
}

TEST (Assets, OpenEditorsShareOneSetFreedWithTheLast)
{
    ZirnoProcessor processor;
    // A weak pointer lets the test watch the shared set without keeping it alive.
    std::weak_ptr<kui::Assets> first;
    {
        auto a = std::make_unique<kui::Content> (processor);
        auto b = std::make_unique<kui::Content> (processor);
        ASSERT_NE (a->assets, nullptr);
        EXPECT_EQ (a->assets, b->assets);
        // Only the two contents hold the set at this point, so the count is exactly 2.
        EXPECT_EQ (a->assets.use_count(), 2);
        first = a->assets;

        // Freeing one editor leaves the set alive for the other.
        a.reset();
        EXPECT_FALSE (first.expired());
        EXPECT_EQ (first.lock(), b->assets);
    }
    // Once the last content is gone, the shared set is freed with it.
    EXPECT_TRUE (first.expired());

    const kui::Content next (processor);
    ASSERT_NE (next.assets, nullptr);
    // A later editor loads a new set of its own and is its only holder.
    EXPECT_EQ (next.assets.use_count(), 1);
    EXPECT_TRUE (next.assets->backgroundImage.isValid());
}
