/* Asks the top-level window with the given name to close, as a window manager's close button
   does: a WM_DELETE_WINDOW client message. Exits 1 when there is no such window.
   With --prepare, only makes the window-manager atoms exist on the display: on a bare virtual
   display with no window manager they do not, and JUCE takes up only atoms that already exist
   when it starts. */
#include "find_window.h"

#include <stdio.h>
#include <string.h>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf (stderr, "usage: %s WINDOW-NAME | --prepare\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay (NULL);
    if (display == NULL)
        return 1;

    if (strcmp (argv[1], "--prepare") == 0)
    {
        XInternAtom (display, "WM_PROTOCOLS", False);
        XInternAtom (display, "WM_DELETE_WINDOW", False);
        XSync (display, False);
        XCloseDisplay (display);
        return 0;
    }

    const Window window = find_named (display, DefaultRootWindow (display), argv[1]);
    if (window == 0)
    {
        XCloseDisplay (display);
        return 1;
    }

    XEvent event;
    memset (&event, 0, sizeof (event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
    XCloseDisplay (display);
    return 0;
}
