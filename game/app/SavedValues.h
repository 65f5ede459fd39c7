// Reading and writing the saved keys of SavedKeys.h, each by its own form:
// an absent key reads as its default; a number is held in its range; text
// and number writes are flushed at once, flags are not.
#pragma once

#include <initializer_list>
#include <string>

#include "game/app/SavedKeys.h"

namespace saved {

// Number keys: the saved decimal (text that is not a number reads as 0, one
// that does not fit an int as the default), held in the key's range.
int number(const SavedKey& key);
int number(const SavedKeyFamily& family, std::initializer_list<int> numbers);
void setNumber(const SavedKey& key, int value);
void setNumber(const SavedKeyFamily& family, std::initializer_list<int> numbers, int value);
// Adds to a number key (a count: coins) as a change, not a total, so what
// another game on the same saved data added meanwhile is kept.
void addToNumber(const SavedKey& key, int delta);

// Text keys.
std::string text(const SavedKey& key);
void setText(const SavedKey& key, const char* value);
// True when a text key holds "yes".
bool yes(const SavedKey& key);
bool yes(const SavedKeyFamily& family, int n);
void setText(const SavedKeyFamily& family, int n, const char* value);

// Integer keys (the store's own integers).
int integer(const SavedKey& key);
void setInteger(const SavedKey& key, int value);

// Flag keys.
bool flag(const SavedKey& key);
void setFlag(const SavedKey& key, bool value);

}  // namespace saved
