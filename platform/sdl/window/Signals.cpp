// Signals.cpp — the termination signals: requests kept for the message loop, and the process ended by them.
#include "platform/sdl/internal/Signals.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
constexpr int kGraceSignal = SIGALRM; // the grace timer's expiry
// How long a request may wait for the loop: briefly while the program is still starting (no loop runs to take
// it), longer once the loop runs, which takes it within a turn and needs the rest only for the exit sequence.
constexpr time_t kStartGraceSeconds = 1;
constexpr time_t kLoopGraceSeconds = 5;

// Shared with the handlers, which may run on any thread: lock-free atomics only.
static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers need lock-free atomics");
std::atomic<int> g_iSignal{0};  // the first signal that asked for the end
std::atomic<int> g_iPending{0}; // the same, until the loop takes it
std::atomic<bool> g_bBoxUp{false};
std::atomic<bool> g_bLoopRuns{false};
std::atomic<int> g_iBoxOwner{0}; // the process that shows the box
bool g_abHandled[kEndingSignalCount] = {};
timer_t g_hGraceTimer = {};
int g_aiWake[2] = {-1, -1}; // the self-pipe that wakes the loop's sleep: read end, write end
bool g_bGraceTimerMade = false;

void SetAction(int iSignal, void (*pfnHandler)(int))
{
    struct sigaction action = {};
    action.sa_handler = pfnHandler;
    sigemptyset(&action.sa_mask);
    // A handler runs alone; restarting keeps reads of files and sockets whole.
    for (int iEnding : kEndingSignals)
        sigaddset(&action.sa_mask, iEnding);
    sigaddset(&action.sa_mask, kGraceSignal);
    action.sa_flags = pfnHandler == SIG_DFL || pfnHandler == SIG_IGN ? 0 : SA_RESTART;
    sigaction(iSignal, &action, nullptr);
}

// The end a signal asks for: its default action, as if nobody had handled it. Safe inside a handler.
[[noreturn]] void EndBySignal(int iSignal)
{
    SetAction(iSignal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, iSignal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(iSignal);
    _exit(128 + iSignal); // only if the signal could not end the process
}

void SetGrace(time_t iSeconds)
{
    if (!g_bGraceTimerMade)
        return;
    itimerspec spec = {};
    spec.it_value.tv_sec = iSeconds;
    timer_settime(g_hGraceTimer, 0, &spec, nullptr);
}

void OnEndingSignal(int iSignal)
{
    int iSavedErrno = errno;
    int iEarlier = 0;
    // Asked twice, or a box holds the loop where no request can reach it: at once.
    if (!g_iSignal.compare_exchange_strong(iEarlier, iSignal) || g_bBoxUp.load())
        EndBySignal(iSignal);
    g_iPending.store(iSignal);
    SetGrace(g_bLoopRuns.load() ? kLoopGraceSeconds : kStartGraceSeconds);
    if (g_aiWake[1] >= 0) {
        ssize_t iIgnored = write(g_aiWake[1], "!", 1); // full: a wake is already waiting
        (void)iIgnored;
    }
    errno = iSavedErrno;
}

void OnGraceOver(int)
{
    int iSignal = g_iSignal.load();
    if (iSignal != 0)
        EndBySignal(iSignal);
}

// In the process forked to show a box: it takes signals as any process does, and it goes when its owner goes.
void OnForkChild()
{
    if (!g_bBoxUp.load())
        return;
    for (int i = 0; i < kEndingSignalCount; ++i)
        if (g_abHandled[i])
            SetAction(kEndingSignals[i], SIG_DFL);
    SetAction(kGraceSignal, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_iBoxOwner.load())
        _exit(1); // the owner went before the line above
}

bool Install()
{
    // SDL would turn SIGTERM and SIGINT into a quit event, which is lost when its queue is full.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SetAction(SIGPIPE, SIG_IGN);

    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = kGraceSignal;
    g_bGraceTimerMade = timer_create(CLOCK_MONOTONIC, &event, &g_hGraceTimer) == 0;
    SetAction(kGraceSignal, OnGraceOver);
    if (pipe2(g_aiWake, O_NONBLOCK | O_CLOEXEC) != 0)
        g_aiWake[0] = g_aiWake[1] = -1;

    // A signal ignored from the start (a shell's background job ignores SIGINT) stays ignored.
    for (int i = 0; i < kEndingSignalCount; ++i) {
        struct sigaction before = {};
        if (sigaction(kEndingSignals[i], nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        SetAction(kEndingSignals[i], OnEndingSignal);
        g_abHandled[i] = true;
    }
    pthread_atfork(nullptr, nullptr, OnForkChild);
    return true;
}

// The signals are the layer's from the start of the process: one that comes while the program starts (its
// pictures loading inside window creation) is kept for the loop like any other.
const bool g_bInstalled = Install();

[[noreturn]] void EndNow(int iSignal)
{
    std::fflush(nullptr); // what the program wrote is written out; nothing else of the normal exit runs
    EndBySignal(iSignal);
}
} // namespace

int SignalsTakeRequest()
{
    g_bLoopRuns.store(true);
    return g_iPending.exchange(0);
}

void SignalsEndIfAsked()
{
    if (int iSignal = g_iSignal.load())
        EndNow(iSignal);
}

void SignalsBoxShowing(bool bShowing)
{
    if (!bShowing) {
        g_bBoxUp.store(false);
        return;
    }
    g_iBoxOwner.store(static_cast<int>(getpid()));
    g_bBoxUp.store(true);
    // Set before this test: a request that comes after it finds the box up and ends the process itself.
    if (int iSignal = g_iSignal.load())
        EndNow(iSignal);
}

int SignalsWakeFd()
{
    return g_aiWake[0];
}

void SignalsDrainWake()
{
    char acBytes[64];
    while (g_aiWake[0] >= 0 && read(g_aiWake[0], acBytes, sizeof acBytes) > 0) {
    }
}

void SignalsReset()
{
    SetGrace(0);
    SignalsDrainWake();
    g_bBoxUp.store(false);
    g_bLoopRuns.store(false);
    g_iPending.store(0);
    g_iSignal.store(0);
}
