#pragma once

#include <functional>
#include <memory>

class QObject;

namespace binimus {

// Ends the program: the event loop stops at once and main() returns, so no
// further event of the windows is handled.
void quitProgram();

// Ends the process at once with code, without tearing anything down: once
// the event loop has ended every page is saved, and tearing down the sound
// backend may wait on its threads for ever (a stuck sound service, a cue it
// choked on).
[[noreturn]] void endProcessNow(int code);

// Turns SIGTERM, SIGINT and SIGHUP into a normal quit of the event loop, so
// that a program told to stop ends the same way as one that quits by itself
// (windows closed, aboutToQuit emitted). Nothing else runs in the signal
// handler. Call once the application object exists; later calls do nothing.
void quitOnTerminationSignals();

// Tells a window's owner that the program is being ended from outside while
// the window lives: the desktop session is ending and asks for data to be
// kept, or the event loop is leaving (a quit asked by a signal, the session
// manager or anyone else).
class EndingWatch {
public:
    EndingWatch();
    ~EndingWatch();
    EndingWatch(const EndingWatch&) = delete;
    EndingWatch& operator=(const EndingWatch&) = delete;

    std::function<void()> onSessionEnding;
    std::function<void()> onQuitting;

private:
    std::unique_ptr<QObject> receiver_;
};

} // namespace binimus
