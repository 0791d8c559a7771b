#pragma once

#include "processor/UserDataFolder.h"

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editortest
{
// A settings file of the editor in the (temporary) user data folder.
inline juce::File settingsFile (const char* name)
{
    return getUserDataFolder().getChildFile (name);
}

// Exactly these bytes in the file; a null text removes it.
inline void putSettingsFile (const char* name, const char* text)
{
    const auto file = settingsFile (name);
    file.deleteRecursively();
    if (text != nullptr)
        file.replaceWithText (text, false, false, nullptr);
}

// Both settings files gone, as for a user who never opened the editor.
inline void clearSettingsFiles()
{
    putSettingsFile ("size.txt", nullptr);
    putSettingsFile ("gpu.txt", nullptr);
}

// While it lives, a plain file stands where the user data folder should be, so nothing can be
// written into it (a folder without write permission would not stop a test run as root).
struct BlockedUserDataFolder
{
    BlockedUserDataFolder()
    {
        folder.deleteRecursively();
        folder.replaceWithText ("in the way");
    }

    ~BlockedUserDataFolder()
    {
        folder.deleteFile();
        folder.createDirectory();
    }

    const juce::File folder = getUserDataFolder();
};

// While it lives, the user data folder keeps its files but takes no new ones and lets none be
// replaced: made immutable where the file system allows it (this stops root too), else
// read-only. isEffective() tells whether a write really fails.
class ReadOnlyUserDataFolder
{
public:
    ReadOnlyUserDataFolder()
    {
        if (! setImmutable (true))
            chmod (path(), 0555);

        const auto probe = folder.getChildFile ("probe.txt");
        effective = ! probe.replaceWithText ("x");
        probe.deleteFile();
    }

    ~ReadOnlyUserDataFolder()
    {
        setImmutable (false);
        chmod (path(), 0755);
    }

    bool isEffective() const { return effective; }

private:
    const char* path() const { return folder.getFullPathName().toRawUTF8(); }

    bool setImmutable (bool on)
    {
        const auto descriptor = open (path(), O_RDONLY | O_DIRECTORY);
        if (descriptor < 0)
            return false;

        int flags = 0;
        auto done = ioctl (descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl (descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close (descriptor);
        return done;
    }

    const juce::File folder = getUserDataFolder();
    bool effective = false;
};
} // namespace editortest
