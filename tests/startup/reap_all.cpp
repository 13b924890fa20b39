// Runs a command as the reaper of every process it starts, so that one whose
// parent died is still waited for, here rather than by init: writes "PID
// STATUS" to OUTPUT for each process that ends (a shell's status: the exit
// code, or 128 + the signal), and ends when none is left.
//
// usage: reap_all OUTPUT COMMAND [ARG...]
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: reap_all OUTPUT COMMAND [ARG...]\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "we");
    if (out == nullptr || prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("reap_all");
        return 1;
    }
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("reap_all");
        _exit(127);
    }
    int status = 0;
    for (pid_t pid; child > 0 && (pid = wait(&status)) > 0;) {
        std::fprintf(out, "%d %d\n", static_cast<int>(pid),
                     WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        std::fflush(out);
    }
    return std::fclose(out) == 0 && child > 0 ? 0 : 1;
}
