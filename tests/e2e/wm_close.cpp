// The end-to-end scripts' dealings with a desktop's window manager. With a window's id, asks that window to close
// the way a window manager does when its close button is pressed: a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW, exit 0 once sent. With --probe, tells whether the window manager shows new windows yet: a
// small window of its own is asked to be shown, exit 0 when it was within 2 s, 1 when not.
//   Usage: nibbex-wm-close WINDOW-ID (decimal or 0x hex) | --probe
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A window manager that is still starting may drop the requests to show a window that came meanwhile: the window
// then never shows. The probe's window shows only once it handles them.
int probe(Display* display) {
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  XFlush(display);
  bool shown = false;
  for (int waited = 0; !shown && waited < 2000; waited += 20) {
    while (!shown && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      shown = event.type == MapNotify && event.xmap.window == window;
    }
    if (!shown) {
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, 20);
    }
  }
  XDestroyWindow(display, window);
  XSync(display, False);
  return shown ? 0 : 1;
}

int closeWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return sent != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WINDOW-ID | --probe\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const int status = std::strcmp(argv[1], "--probe") == 0
                         ? probe(display)
                         : closeWindow(display, static_cast<Window>(std::strtoul(argv[1], nullptr, 0)));
  XCloseDisplay(display);
  return status;
}
