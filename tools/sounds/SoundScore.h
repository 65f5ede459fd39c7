// The text form of a sound: an effect or a music loop, as tones on voices.
//
//   kind music                  # or effect (the default)
//   tempo 132                   # quarter notes per minute
//   bars 24                     # music: the song must last exactly this long
//   voice lead square duty=0.25 gain=0.3 attack=0.01 release=0.05 hold=0.9
//   tone square at=0 dur=0.16 freq=260:720 gain=0.7   # one tone, absolute time
//   pattern verse
//     lead: e5/8 g5/8 c6/4. r/8   # notes: pitch+octave/length, "." dots, r rests
//     drum: k/4 h/8 h/8 s/4 h/4   # k kick, s snare, h hat
//   end
//   song verse verse            # patterns in order
//
// A "#" at the start of a line or after a space starts a comment.
// Voice and tone settings: duty, gain, attack, decay, sustain, release,
// vibrato=SEMITONES:HZ, hold (fraction of a note's length it sounds),
// octave (added to every note), and for tones at, dur, freq=FROM[:TO].
// Times and lengths are never negative, and a sound lasts at most 600 s.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sound {

struct Score {
    bool music = false;
    double length = 0;  // seconds; 0 for effects (as long as they ring)
    std::vector<Tone> tones;
};

// Parses a score; false with "path:line: reason" in `error` on bad input.
bool parseScore(const std::string& text, const std::string& path, Score& score, std::string& error);

}  // namespace sound
