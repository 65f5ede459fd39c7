#include "game/app/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void noteStopSignal(int) { g_stopRequested = 1; }

}  // namespace

void installStopSignals() {
    g_stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A closed terminal or session: saved like any other stop.
    sigaction(SIGHUP, &action, nullptr);
}

bool stopSignalArrived() { return g_stopRequested != 0; }
