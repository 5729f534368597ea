// xdnd-drop: drops files on an X window the way a file manager's drag ends,
// by the X drag-and-drop protocol (XDND), so that a Wine window gets them as
// a drop from the file manager. A program of the Unix host for the
// end-to-end tests, built with the host's compiler; it needs only Xlib.
//   xdnd-drop WINDOW X Y FILE...
// WINDOW is the X window's id, X and Y the drop's position on the screen,
// each FILE a Unix path. Exits 0 once the window has taken the drop.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

Display* display;
Window source, target;
Atom uriList;
std::string uris;  // the files as a text/uri-list

void SendToTarget(const char* name, long d1, long d2, long d3, long d4) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = XInternAtom(display, name, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(source);
  event.xclient.data.l[1] = d1;
  event.xclient.data.l[2] = d2;
  event.xclient.data.l[3] = d3;
  event.xclient.data.l[4] = d4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The target asks for the dragged data: the list of files is all there is.
void AnswerSelection(const XSelectionRequestEvent* request) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = request->display;
  reply.xselection.requestor = request->requestor;
  reply.xselection.selection = request->selection;
  reply.xselection.target = request->target;
  reply.xselection.time = request->time;
  reply.xselection.property = None;
  if (request->target == uriList) {
    const Atom property = request->property != None ? request->property : request->target;
    XChangeProperty(display, request->requestor, property, uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()),
                    static_cast<int>(uris.size()));
    reply.xselection.property = property;
  }
  XSendEvent(display, request->requestor, False, NoEventMask, &reply);
  XFlush(display);
}

// Answers the target's requests until its client message of that name comes,
// for at most ten seconds. Returns false when it did not come.
bool WaitFor(const char* name, XEvent* message) {
  const Atom wanted = XInternAtom(display, name, False);
  const time_t end = time(nullptr) + 10;
  while (time(nullptr) <= end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) AnswerSelection(&event.xselectionrequest);
      if (event.type == ClientMessage && event.xclient.message_type == wanted) {
        *message = event;
        return true;
      }
    }
    const timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

// file:// and the path, with spaces and the characters a URI reserves escaped.
void AppendUri(const char* path) {
  uris += "file://";
  for (const char* c = path; *c; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte <= ' ' || byte >= 0x7F || strchr("%#?\"<>", byte)) {
      char escaped[4];
      snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uris += escaped;
    } else {
      uris += *c;
    }
  }
  uris += "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: xdnd-drop WINDOW X Y FILE...\n");
    return 2;
  }
  display = XOpenDisplay(nullptr);
  if (!display) {
    fprintf(stderr, "xdnd-drop: no X display\n");
    return 3;
  }
  target = strtoul(argv[1], nullptr, 0);
  const long x = atol(argv[2]), y = atol(argv[3]);
  for (int i = 4; i < argc; ++i) AppendUri(argv[i]);
  uriList = XInternAtom(display, "text/uri-list", False);

  // The window says which version of the protocol it speaks.
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* version = nullptr;
  if (XGetWindowProperty(display, target, XInternAtom(display, "XdndAware", False), 0, 1, False,
                         AnyPropertyType, &type, &format, &count, &after, &version) != Success ||
      count == 0) {
    fprintf(stderr, "xdnd-drop: window 0x%lx takes no drops\n", target);
    return 4;
  }
  long protocol = *reinterpret_cast<long*>(version);
  XFree(version);
  if (protocol > 5) protocol = 5;

  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, XInternAtom(display, "XdndSelection", False), source, CurrentTime);
  SendToTarget("XdndEnter", protocol << 24, static_cast<long>(uriList), 0, 0);
  SendToTarget("XdndPosition", 0, (x << 16) | (y & 0xFFFF), CurrentTime,
               static_cast<long>(XInternAtom(display, "XdndActionCopy", False)));
  XEvent answer;
  if (!WaitFor("XdndStatus", &answer)) {
    fprintf(stderr, "xdnd-drop: the window did not answer\n");
    return 5;
  }
  if (!(answer.xclient.data.l[1] & 1)) {
    fprintf(stderr, "xdnd-drop: the window refused the drop\n");
    return 6;
  }
  SendToTarget("XdndDrop", 0, CurrentTime, 0, 0);
  if (!WaitFor("XdndFinished", &answer)) {
    fprintf(stderr, "xdnd-drop: the window did not finish the drop\n");
    return 7;
  }
  XCloseDisplay(display);
  return 0;
}
