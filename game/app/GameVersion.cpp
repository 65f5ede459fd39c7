/*
 * Supplies the version string: the FLAGRUN_VERSION the build defines, otherwise "0".
 */
#include "game/app/GameVersion.h"

#ifndef FLAGRUN_VERSION
#define FLAGRUN_VERSION "0"
#endif

const char* gameVersion() { return FLAGRUN_VERSION; }
