#include "app/close_signals.h"

#include <csignal>

// SDL turns only TERM and INT into a close request, and tells them apart
// from other signals: HUP is passed on as TERM. raise is safe in a handler.
static void hangUp(int) {
    std::raise(SIGTERM);
}

void closeOnHangUp() {
    struct sigaction now;
    if (sigaction(SIGHUP, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) {
        std::signal(SIGHUP, hangUp);
    }
}
