// The game's sound calls: every effect plays once at pitch 1, pan 0, gain 1;
// level music loops.
#pragma once

void playGameEffect(const char* path);
// Stops (and releases) the music playing, then loops `path`.
void playGameMusic(const char* path);
void stopGameMusic();
