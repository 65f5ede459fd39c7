// printf-style debug log with levels. Lines go to stderr as "[level] text".
#pragma once

#include <cstdarg>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

// Lines below this level are dropped (default Info; ENG_LOG=debug shows all).
void setLogLevel(LogLevel level);
LogLevel logLevel();

void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logMessageV(LogLevel level, const char* format, va_list args);

#define ENG_LOG_DEBUG(...) ::eng::logMessage(::eng::LogLevel::Debug, __VA_ARGS__)
#define ENG_LOG_INFO(...) ::eng::logMessage(::eng::LogLevel::Info, __VA_ARGS__)
#define ENG_LOG_WARN(...) ::eng::logMessage(::eng::LogLevel::Warning, __VA_ARGS__)
#define ENG_LOG_ERROR(...) ::eng::logMessage(::eng::LogLevel::Error, __VA_ARGS__)

}  // namespace eng
