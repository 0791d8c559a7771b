/* Makes the window-manager atoms exist on a bare virtual display. JUCE takes up only the atoms
   that already exist when it connects and then uses some of them unchecked; with no window
   manager running, nobody else creates them. */
#include <X11/Xlib.h>

int main (void)
{
    static const char* const names[] = {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS",
    };

    Display* display = XOpenDisplay (NULL);
    if (display == NULL)
        return 1;

    for (unsigned i = 0; i < sizeof (names) / sizeof (names[0]); ++i)
        XInternAtom (display, names[i], False);

    XSync (display, False);
    XCloseDisplay (display);
    return 0;
}
