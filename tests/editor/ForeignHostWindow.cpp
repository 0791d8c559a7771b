/*
 * Opens an X11 connection and a top-level window of its own to stand in for a host's window, which
 * tests can map, unmap or give the keyboard to. Connection keeps the display and window out of the
 * header, so the header needs no Xlib. The constructor maps the window. Each change ends in XSync,
 * so the call returns only after the server has carried it out.
 */
#include "tests/editor/ForeignHostWindow.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace editortest
{
struct ForeignHostWindow::Connection
{
    Display* display = nullptr;
    Window window = None;
};

ForeignHostWindow::ForeignHostWindow (int width, int height)
    : connection (std::make_unique<Connection>())
{
    auto& c = *connection;
    c.display = XOpenDisplay (nullptr);
    if (c.display == nullptr)
        throw std::runtime_error ("no display");

    const auto screen = DefaultScreen (c.display);
    c.window = XCreateSimpleWindow (c.display, RootWindow (c.display, screen), 20, 20, (unsigned) width, (unsigned) height,
                                    0, BlackPixel (c.display, screen), BlackPixel (c.display, screen));
    setMapped (true);
}

ForeignHostWindow::~ForeignHostWindow()
{
    // The window is destroyed before the display closes, since destroying it needs the open
    // connection.
    XDestroyWindow (connection->display, connection->window);
    XCloseDisplay (connection->display);
}

void* ForeignHostWindow::handle() const
{
    return reinterpret_cast<void*> (connection->window);
}

void ForeignHostWindow::setMapped (bool mapped)
{
    if (mapped)
        XMapWindow (connection->display, connection->window);
    else
        XUnmapWindow (connection->display, connection->window);

    // The display has carried it out once it answers a later request.
    XSync (connection->display, False);
}

void ForeignHostWindow::takeKeyboard()
{
    XSetInputFocus (connection->display, connection->window, RevertToParent, CurrentTime);
    XSync (connection->display, False);
}
}
