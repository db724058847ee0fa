/*
 * Ends the program in two ways: quitProgram stops the event loop normally, and endProcessNow exits
 * at once. quitOnTerminationSignals uses a self-pipe so that signal handling runs in the event
 * loop: the handler writes one byte, and a QSocketNotifier on the read end drains the pipe and
 * quits. EndingWatch connects application signals to its callbacks through a private receiver
 * object, so the connections last only as long as the watch.
 */
#include "program_end.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QWidget>

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace binimus {

void quitProgram() {
    QCoreApplication::exit(0);
}

void endProcessNow(int code) {
    // _exit skips stdio's flush at exit, so buffered output is written out first.
    std::fflush(nullptr);
    ::_exit(code);
}

namespace {

// The self-pipe: the handler writes a byte, the event loop reads it.
std::array<int, 2> signalPipe{-1, -1};

extern "C" void onTerminationSignal(int) {
    // write may change errno, and the code the signal interrupted may still depend on it.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a pending quit, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void quitOnTerminationSignals() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || signalPipe[0] >= 0)
        return;
    // Non-blocking means the handler never blocks on a full pipe, and the drain loop ends instead
    // of waiting. Close-on-exec means child programs do not inherit the pipe.
    if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        // The pipe is marked unmade again, so a later call can retry.
        signalPipe = {-1, -1};
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [] {
        char bytes[16];
        // Every byte is read, so several signals give one quit and the notifier stops firing.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are restarted rather than failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

EndingWatch::EndingWatch() : receiver_(std::make_unique<QObject>()) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // Connections use receiver_ as their context. Destroying it with the watch disconnects them,
    // so the lambdas never run on a destroyed this.
    QObject::connect(application, &QCoreApplication::aboutToQuit, receiver_.get(), [this] {
        if (onQuitting)
            onQuitting();
    });
#ifndef QT_NO_SESSIONMANAGER
    // commitDataRequest exists only on a GUI application; a plain core application skips it.
    if (auto* gui = qobject_cast<QGuiApplication*>(application)) {
        QObject::connect(gui, &QGuiApplication::commitDataRequest, receiver_.get(),
                         [this](QSessionManager&) {
                             if (onSessionEnding)
                                 onSessionEnding();
                         });
    }
#endif
}

EndingWatch::~EndingWatch() = default;

} // namespace binimus
