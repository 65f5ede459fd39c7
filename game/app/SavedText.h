// Saved numbers kept as decimal text: written with "%d", read with a plain
// decimal conversion (text that is not a number reads as 0).
#pragma once

#include <optional>
#include <string>

// The leading decimal integer of text (0 when there is none); nullopt when
// the number does not fit an int.
std::optional<int> parseSavedNumber(const std::string& text);
// As above, with a number out of range read as 0.
int parseSavedInt(const std::string& text);
// The saved text under key (defaultText when absent), parsed as above; a
// number out of range reads as the default.
int savedInt(const char* key, const char* defaultText);
// A saved count (coins, keys): as savedInt, and a negative number also
// reads as the default.
int savedCount(const char* key, const char* defaultText);
// Saves value as "%d" text under key, with a flush.
void saveInt(const char* key, int value);
// a + n for counts, held at the largest int instead of overflowing.
int addToCount(int count, int n);
