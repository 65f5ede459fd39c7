// Bad input quoted in a message: in double quotes, at most kMaxQuotedChars
// characters of it (then "..."), with quotes, backslashes, control bytes and
// NUL escaped ("\n", "\x1b", "\0"), bytes that are not UTF-8 as "\xff" and
// invisible characters (a byte-order mark, C1 controls) as "\ufeff", so
// nothing reaches the terminal raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxQuotedChars = 80;

std::string quotedInput(std::string_view text);
