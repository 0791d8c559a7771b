/* Finding a top-level window by its name on an X display. */
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <string.h>

static Window find_named (Display* display, Window window, const char* name)
{
    /* The name may be stored as UTF8_STRING, which XFetchName does not return. */
    XTextProperty property;
    if (XGetWMName (display, window, &property) && property.value != NULL)
    {
        const int matches = property.nitems == strlen (name)
                            && memcmp (property.value, name, property.nitems) == 0;
        XFree (property.value);
        if (matches)
            return window;
    }

    Window root, parent, *children = NULL;
    unsigned int count = 0;
    Window found = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count))
    {
        for (unsigned int i = 0; i < count && found == 0; ++i)
            found = find_named (display, children[i], name);
        if (children != NULL)
            XFree (children);
    }

    return found;
}
