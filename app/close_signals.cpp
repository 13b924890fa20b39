#include "app/close_signals.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

constexpr const char* LauncherVariable = "QUARVEL_LAUNCHER_PID";

// SDL turns only TERM and INT into a close request, and tells them apart
// from other signals: HUP is passed on as TERM. raise is safe in a handler.
static void hangUp(int) {
    std::raise(SIGTERM);
}

// The launcher's process id, or 0 when none is given: anything but a whole
// positive number asks for nothing.
static pid_t launcherPid() {
    const char* value = std::getenv(LauncherVariable);
    if (value == nullptr || *value < '1' || *value > '9') {
        return 0;
    }
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(value, &end, 10);
    return *end == '\0' && errno == 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

void closeOnHangUpAndLauncherDeath() {
    struct sigaction now;
    if (sigaction(SIGHUP, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) {
        std::signal(SIGHUP, hangUp);
    }
    const pid_t launcher = launcherPid();
    if (launcher == 0) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal comes only for a parent that dies from now on: a
    // launcher gone already has left the game to another parent.
    if (getppid() != launcher) {
        std::raise(SIGTERM);
    }
}
