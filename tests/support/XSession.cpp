// Xlib and XTEST calls behind the GUI test driver.
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <tuple>

// Finds a program's windows, reads their pixels and feeds them input over one X connection, and
// runs the program as a child process. Valid() has to be checked first, because the other session
// calls hand the display to Xlib without a test. A lookup by title yields the window id that the
// geometry, grab and close calls take, while mouse and key calls act on the display as a whole.
// Input calls end in a sync with the server, which does not mean the program has reacted yet, so
// results are best polled with WaitUntil. TProgram does not use the connection and owns only its
// process.
extern char** environ;

namespace kest::testing {

namespace {

// Prefers the UTF-8 title and falls back to the older WM_NAME when that property is absent, which
// leaves data null. The length 1024 counts 32-bit units, so at most 4096 bytes of title are read.
// A window with neither property gives an empty string.
std::string WindowTitle(Display* display, Window window) {
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// Windows come and go while the driver looks at them (tooltips, message
// boxes, a program closing): an X error about one is not fatal to the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// The error handler is global to the process, not tied to this display. Xlib's default handler
// would end the test on the first error about a vanished window.
TXSession::TXSession() : FDisplay(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreXError); }

TXSession::~TXSession() {
  if (FDisplay) XCloseDisplay(FDisplay);
}

std::optional<XWindow> TXSession::FindWindow(const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Only direct children of the root are examined. They come in stacking order from the bottom, so
  // of two viewable windows with the same title the lower one is found.
  if (!XQueryTree(FDisplay, DefaultRootWindow(FDisplay), &root, &parent, &children, &count)) return std::nullopt;
  std::optional<XWindow> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(FDisplay, children[i], &attributes) && attributes.map_state == IsViewable &&
        WindowTitle(FDisplay, children[i]) == title)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

bool TXSession::HasWindow(const std::string& title) { return FindWindow(title).has_value(); }

std::optional<XWindow> TXSession::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
  std::optional<XWindow> result;
  // The lambda stores each attempt in result, so a timeout leaves it empty. The first attempt
  // comes before any sleep, so even a zero timeout looks once.
  WaitUntil([&] { return (result = FindWindow(title)).has_value(); }, timeout);
  return result;
}

TRect TXSession::Geometry(XWindow window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(FDisplay, window, &attributes);
  int x = 0;
  int y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent window; translating the window's own
  // origin to the root gives the screen position whatever the nesting.
  XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), 0, 0, &x, &y, &child);
  return TRect::FromBounds(x, y, attributes.width, attributes.height);
}

TScreenshot TXSession::Grab(XWindow window, const TRect& area) {
  TScreenshot shot;
  XImage* image = XGetImage(FDisplay, window, area.Left, area.Top, static_cast<unsigned>(area.Width()),
                            static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
  // The request fails for an unviewable window or an area reaching outside it, and the caller then
  // gets an empty shot, from which Pixel reads 0, the same value as black.
  if (!image) return shot;
  shot.Width = area.Width();
  shot.Height = area.Height();
  shot.Pixels.reserve(static_cast<size_t>(shot.Width) * shot.Height);
  for (int y = 0; y < shot.Height; ++y)
    for (int x = 0; x < shot.Width; ++x) shot.Pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return shot;
}

uint32_t TXSession::Pixel(XWindow window, int x, int y) { return Grab(window, TRect::FromBounds(x, y, 1, 1)).At(0, 0); }

void TXSession::MoveMouse(int x, int y) {
  XTestFakeMotionEvent(FDisplay, -1, x, y, CurrentTime);
  Flush();
}

void TXSession::Button(int button, bool down) {
  XTestFakeButtonEvent(FDisplay, static_cast<unsigned>(button), down ? True : False, CurrentTime);
  Flush();
}

void TXSession::Click(int x, int y, int button) {
  MoveMouse(x, y);
  Button(button, true);
  Pause(30ms);
  Button(button, false);
}

void TXSession::Key(const std::string& keysymName, bool down) {
  const KeySym sym = XStringToKeysym(keysymName.c_str());
  const KeyCode code = XKeysymToKeycode(FDisplay, sym);
  // An unknown key name has no key code and is dropped silently. A code names a physical key
  // without modifiers, so the caller must hold Shift itself.
  if (code == 0) return;
  XTestFakeKeyEvent(FDisplay, code, down ? True : False, CurrentTime);
  Flush();
}

void TXSession::TapKey(const std::string& keysymName) {
  Key(keysymName, true);
  Key(keysymName, false);
}

void TXSession::TypeText(const std::string& text) {
  static const std::map<char, std::pair<std::string, bool>> kSymbols{
      {' ', {"space", false}}, {'\n', {"Return", false}}, {'/', {"slash", false}}, {'.', {"period", false}},
      {'-', {"minus", false}}, {'_', {"minus", true}},      {',', {"comma", false}}};
  for (const char c : text) {
    std::string key(1, c);
    bool shift = c >= 'A' && c <= 'Z';
    if (shift) key[0] = static_cast<char>(c - 'A' + 'a');
    // A table entry replaces both the key name and the shift state: '_' becomes "minus" with
    // Shift. Letters and digits are their own key names, so 'K' becomes "k" with Shift and '7'
    // stays "7".
    if (const auto symbol = kSymbols.find(c); symbol != kSymbols.end()) std::tie(key, shift) = symbol->second;
    if (shift) Key("Shift_L", true);
    TapKey(key);
    if (shift) Key("Shift_L", false);
  }
}

void TXSession::RequestClose(XWindow window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(FDisplay, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window, which decides for itself whether to close.
  XSendEvent(FDisplay, window, False, NoEventMask, &event);
  Flush();
}

void TXSession::Flush() { XSync(FDisplay, False); }

TProgram::TProgram(const std::string& path, const std::map<std::string, std::string>& environment) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // Inherited entries that the caller overrides are left out, so each overridden name appears
    // once, with the new value.
    if (!environment.count(name)) entries.push_back(entry);
  }
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers refer into the strings of entries, which must not grow or change from here
  // until execve.
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  // The program's output goes nowhere: a program left running after a
  // failed test must not hold the test runner's output pipe open. It also
  // dies with the test process, so a crashed test leaves no window behind
  // for the next one.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no signal would come; a changed
    // parent id reveals that.
    if (getppid() != parent) _exit(127);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execve(path.c_str(), argv, envp.data());
    // Reached only when execve fails. Started() is still true then, and WaitForExit reports 127.
    // _exit keeps the child from running the test process's exit handlers.
    _exit(127);
  }
  if (pid > 0) FPid = pid;
}

TProgram::~TProgram() {
  // Once reaped, the process id may belong to another process, so it must not be signalled. The
  // wait after the kill leaves no zombie.
  if (FPid > 0 && !FReaped) {
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
  }
}

std::optional<int> TProgram::WaitForExit(std::chrono::milliseconds timeout) {
  if (FPid <= 0) return std::nullopt;
  int status = 0;
  const bool ended = WaitUntil([&] { return waitpid(FPid, &status, WNOHANG) == FPid; }, timeout);
  if (!ended) return std::nullopt;
  // Set before the signal check, because a process killed by a signal has been reaped too.
  FReaped = true;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace kest::testing
