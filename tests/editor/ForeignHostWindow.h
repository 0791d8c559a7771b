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

    // Gives the keyboard to the host's window itself, as a host does whose toolkit keeps the
    // focus on its own window: the editor's JUCE then never sees its windows focused.
    void takeKeyboard();

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
}
