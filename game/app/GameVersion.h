// This build's version ("0.1.0"), from the project's CMake version.
#pragma once

const char* gameVersion();
