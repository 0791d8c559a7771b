/* Describes what a top-level window shows on the screen, for a test to judge:
   "width height windows colours" - its size, how many windows lie inside it (an OpenGL
   renderer adds one of its own), and how many distinct colours its pixels on the screen have
   below its top quarter, where a program's title bar and notices lie (a picture has hundreds
   or thousands, an empty window a handful). With a second argument, also saves
   what it saw there as a binary PPM image. Exits 1 when there is no such window. */
#include "find_window.h"

#include <stdio.h>
#include <stdlib.h>

static unsigned count_descendants (Display* display, Window window)
{
    Window root, parent, *children = NULL;
    unsigned int count = 0, total = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count))
    {
        total = count;
        for (unsigned int i = 0; i < count; ++i)
            total += count_descendants (display, children[i]);
        if (children != NULL)
            XFree (children);
    }

    return total;
}

int main (int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        fprintf (stderr, "usage: %s WINDOW-NAME [OUT.ppm]\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay (NULL);
    if (display == NULL)
        return 1;

    const Window root = DefaultRootWindow (display);
    const Window window = find_named (display, root, argv[1]);
    XWindowAttributes attributes;
    if (window == 0 || ! XGetWindowAttributes (display, window, &attributes))
    {
        XCloseDisplay (display);
        return 1;
    }

    /* What the screen shows there, whichever window (the program's own or its OpenGL one)
       put it there. */
    int x = 0, y = 0;
    Window unused;
    XTranslateCoordinates (display, window, root, 0, 0, &x, &y, &unused);
    XImage* image = XGetImage (display, root, x, y, (unsigned) attributes.width, (unsigned) attributes.height,
                               AllPlanes, ZPixmap);

    unsigned long colours = 0;
    if (image != NULL)
    {
        FILE* out = argc == 3 ? fopen (argv[2], "wb") : NULL;
        if (out != NULL)
            fprintf (out, "P6\n%d %d\n255\n", attributes.width, attributes.height);

        unsigned char* seen = calloc (1u << 21, 1);
        for (int row = 0; row < attributes.height; ++row)
            for (int column = 0; column < attributes.width; ++column)
            {
                const unsigned long pixel = XGetPixel (image, column, row) & 0xFFFFFFu;
                if (out != NULL)
                {
                    const unsigned char rgb[3] = { (unsigned char) (pixel >> 16), (unsigned char) (pixel >> 8), (unsigned char) pixel };
                    fwrite (rgb, 1, 3, out);
                }
                if (row >= attributes.height / 4 && ! (seen[pixel >> 3] & (1u << (pixel & 7))))
                {
                    seen[pixel >> 3] |= (unsigned char) (1u << (pixel & 7));
                    ++colours;
                }
            }
        free (seen);
        if (out != NULL)
            fclose (out);
        XDestroyImage (image);
    }

    printf ("%d %d %u %lu\n", attributes.width, attributes.height, count_descendants (display, window), colours);
    XCloseDisplay (display);
    return 0;
}
