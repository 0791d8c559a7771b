#pragma once

#include <memory>

namespace editortest
{
// A top-level window of another client on the display, as a host's window that a plug-in's
// editor is embedded in: the editor's JUCE is not told when it is hidden or shown.
class ForeignHostWindow
{
public:
    ForeignHostWindow (int width, int height);  // mapped (on a display without a window manager, at once)
    ~ForeignHostWindow();

    // The window, for addToDesktop.
    void* handle() const;

    // Unmaps or maps it, as a host hides and shows its plug-in window; returns once the display
    // has done it (where no window manager stands between).
    void setMapped (bool mapped);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
}
