// SIGTERM, SIGINT and SIGHUP end a run the way leaving the game does: the
// handler only notes the request; the frame loop (which asks at every turn,
// in the background too) ends the director, so every screen leaves and saves
// what it saves on leaving.
#pragma once

// Installs the handlers (once) and forgets any earlier request.
void installStopSignals();
// True once one of them has arrived since installStopSignals.
bool stopSignalArrived();
