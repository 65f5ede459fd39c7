// Saved numbers kept as decimal text: written with "%d", read with a plain
// decimal conversion (text that is not a number reads as 0).
#pragma once

#include <string>

// The leading decimal integer of text, as atoi reads it (0 when there is none).
int parseSavedInt(const std::string& text);
// The saved text under key (defaultText when absent), parsed as above.
int savedInt(const char* key, const char* defaultText);
// Saves value as "%d" text under key, with a flush.
void saveInt(const char* key, int value);
