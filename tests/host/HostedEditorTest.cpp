#include "tests/host/HostedPlugin.h"

#include <gtest/gtest.h>

using hosttest::loadZirno;

namespace
{
// The editor's remembered window scale, in the test's own (temporary) home folder.
juce::File sizeFile()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("NORVANE")
        .getChildFile ("ZIRNO")
        .getChildFile ("size.txt");
}

std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin)
{
    return std::unique_ptr<juce::AudioProcessorEditor> (plugin.createEditorIfNeeded());
}
} // namespace

TEST (HostedEditor, OpensAt1280By800ForANewUserAndRemembersItsSize)
{
    sizeFile().deleteFile();
    auto plugin = loadZirno();
    ASSERT_TRUE (plugin->hasEditor());

    {
        const auto editor = openEditor (*plugin);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1280);
        EXPECT_EQ (editor->getHeight(), 800);
        EXPECT_EQ (sizeFile().loadFileAsString(), "0.800");
    }

    // Another instance opened later comes up at the size the user last chose.
    ASSERT_TRUE (sizeFile().replaceWithText ("1.150"));
    auto another = loadZirno();
    const auto editor = openEditor (*another);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1840);
    EXPECT_EQ (editor->getHeight(), 1150);

    sizeFile().deleteFile();
}
