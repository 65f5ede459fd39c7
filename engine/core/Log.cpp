/*
 * Filters printf-style messages against one process-wide level and writes those that pass to
 * stderr. The level starts from ENG_LOG, and setLogLevel() overwrites the same variable that
 * logMessageV() tests.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

LogLevel initialLevel() {
    const char* env = std::getenv("ENG_LOG");
    if (!env) return LogLevel::Info;
    if (!std::strcmp(env, "debug")) return LogLevel::Debug;
    if (!std::strcmp(env, "warning")) return LogLevel::Warning;
    if (!std::strcmp(env, "error")) return LogLevel::Error;
    if (!std::strcmp(env, "silent")) return LogLevel::Silent;
    // Text that matches no name counts as unset. The match is case-sensitive, so "DEBUG" gives
    // Info.
    return LogLevel::Info;
}

LogLevel& currentLevel() {
    // Initialised once, on first use; changing ENG_LOG after that has no effect.
    static LogLevel level = initialLevel();
    return level;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Silent: break;
    }
    return "";
}

}  // namespace

void setLogLevel(LogLevel level) { currentLevel() = level; }
LogLevel logLevel() { return currentLevel(); }

void logMessageV(LogLevel level, const char* format, va_list args) {
    // Silent is only a threshold. As the highest value it would pass the first test at every
    // level, so it is refused here.
    if (level < currentLevel() || level == LogLevel::Silent) return;
    std::fprintf(stderr, "[%s] ", levelName(level));
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

void logMessage(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logMessageV(level, format, args);
    va_end(args);
}

}  // namespace eng
