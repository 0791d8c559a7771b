/* Drives the program's windows as a user and a window manager do:
     drive_window click NAME X Y   a click of the first button at (X, Y) in the named window; a
                                   negative X counts from its right edge, a negative Y from its
                                   bottom edge
     drive_window type TEXT        types lower-case letters, digits and spaces
     drive_window key KEY          a key named as X names it ("Return")
     drive_window minimise NAME    asks the window manager to minimise the window, as a window's
                                   minimise button does
     drive_window restore NAME     maps it again, as a task bar does
     drive_window viewable NAME    exits 0 when such a window is on screen (mapped, as are all its
                                   ancestors)
   Input goes through XTest, so the program reads it from the display as real input. Exits 1
   when there is no such window. */
#include "find_window.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <stdlib.h>

static void key (Display* display, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode (display, symbol);
    XTestFakeKeyEvent (display, code, True, CurrentTime);
    XTestFakeKeyEvent (display, code, False, CurrentTime);
}

static int ignore_errors (Display* display, XErrorEvent* error)
{
    (void) display;
    (void) error;
    return 0;
}

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        fprintf (stderr, "usage: %s click|type|key|minimise|restore|viewable ARGUMENTS\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay (NULL);
    if (display == NULL)
        return 1;

    /* Windows come and go while they are looked for: one gone is simply not there. */
    XSetErrorHandler (ignore_errors);

    const char* command = argv[1];
    int status = 0;

    if (strcmp (command, "type") == 0)
    {
        for (const char* c = argv[2]; *c != '\0'; ++c)
            key (display, *c == ' ' ? XK_space : (KeySym) *c);
    }
    else if (strcmp (command, "key") == 0)
    {
        key (display, XStringToKeysym (argv[2]));
    }
    else
    {
        const Window root = DefaultRootWindow (display);
        const Window window = find_named (display, root, argv[2]);
        XWindowAttributes attributes;

        if (window == 0 || ! XGetWindowAttributes (display, window, &attributes))
            status = 1;
        else if (strcmp (command, "click") == 0 && argc == 5)
        {
            int x = atoi (argv[3]), y = atoi (argv[4]);
            x = x < 0 ? attributes.width + x : x;
            y = y < 0 ? attributes.height + y : y;

            int screenX = 0, screenY = 0;
            Window child;
            XTranslateCoordinates (display, window, root, x, y, &screenX, &screenY, &child);
            XTestFakeMotionEvent (display, -1, screenX, screenY, CurrentTime);
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
        }
        else if (strcmp (command, "minimise") == 0)
            status = XIconifyWindow (display, window, DefaultScreen (display)) ? 0 : 1;
        else if (strcmp (command, "restore") == 0)
            XMapRaised (display, window);
        else if (strcmp (command, "viewable") == 0)
            status = attributes.map_state == IsViewable ? 0 : 1;
        else
            status = 2;
    }

    XSync (display, False);
    XCloseDisplay (display);
    return status;
}
