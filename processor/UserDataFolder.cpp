#include "processor/UserDataFolder.h"

juce::File getUserDataFolder()
{
    // Not cached: the user may move or delete the folder while a host keeps us loaded.
    const auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                            .getChildFile ("NORVANE")
                            .getChildFile ("ZIRNO");
    folder.createDirectory();
    return folder;
}
