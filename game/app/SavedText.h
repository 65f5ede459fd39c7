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
// Saves value as "%d" text under key, with a flush.
void saveInt(const char* key, int value);
// a + n for counts, held at the largest int instead of overflowing.
int addToCount(int count, int n);
