// reaper.cpp — runs a command as the subreaper of everything it starts, so that a process whose parent goes before
// it (a screen saver whose host's helper ends first) is waited for here, and writes how each one below it ended.
// Usage: reaper FILE COMMAND [ARG]...: one line to FILE for every process reaped, "PID NAME exited CODE" or
// "PID NAME killed SIGNAL"; SIGTERM and SIGINT are passed on to the command; ends once nothing is left below it,
// with the command's own exit code.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {
pid_t g_pidCommand = 0;

void PassOn(int iSignal)
{
    if (g_pidCommand > 0)
        kill(g_pidCommand, iSignal);
}

// The name of a process that has ended but not been reaped yet: its command line is gone, its name is kept.
std::string NameOf(pid_t pid)
{
    std::string sName;
    std::ifstream(std::string("/proc/") + std::to_string(pid) + "/comm") >> sName;
    return sName.empty() ? "?" : sName;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: reaper FILE COMMAND [ARG]...\n");
        return 2;
    }
    std::FILE* pOut = std::fopen(argv[1], "a");
    if (!pOut || prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("reaper");
        return 2;
    }
    g_pidCommand = fork();
    if (g_pidCommand == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    struct sigaction action = {};
    action.sa_handler = PassOn;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    int iCode = 127;
    for (;;) {
        siginfo_t info = {};
        if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) {
            if (errno == EINTR)
                continue;
            break; // ECHILD: nothing left below
        }
        const std::string sName = NameOf(info.si_pid);
        int iStatus = 0;
        if (waitpid(info.si_pid, &iStatus, 0) != info.si_pid)
            continue;
        if (WIFSIGNALED(iStatus))
            std::fprintf(pOut, "%d %s killed %d\n", info.si_pid, sName.c_str(), WTERMSIG(iStatus));
        else
            std::fprintf(pOut, "%d %s exited %d\n", info.si_pid, sName.c_str(), WEXITSTATUS(iStatus));
        std::fflush(pOut);
        if (info.si_pid == g_pidCommand)
            iCode = WIFSIGNALED(iStatus) ? 128 + WTERMSIG(iStatus) : WEXITSTATUS(iStatus);
    }
    return iCode;
}
