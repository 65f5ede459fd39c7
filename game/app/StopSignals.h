// SIGTERM and SIGINT end a run the way leaving the game does: the handler
// only notes the request; the frame loop ends the director at the next
// frame, so every screen leaves and saves what it saves on leaving.
#pragma once

// Installs the handlers (once) and forgets any earlier request.
void installStopSignals();
// True once SIGTERM or SIGINT has arrived since installStopSignals.
bool stopSignalArrived();
