/*
 * Reads a text score line by line and turns it into a flat list of tones with absolute start
 * times. Parser.run strips comments and passes each line's words to statement, which stores voices
 * and patterns, adds free tones directly, and lets playPattern expand a pattern when a song line
 * names it. Voices must be defined above the pattern lines that use them, and patterns above the
 * song lines that play them. Songs advance a shared end time, songEnd_, and the first error ends
 * the reading with its file and line.
 */
#include "SoundScore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace sound {
namespace {

// Makes /4 one beat and /1 a whole bar.
constexpr double kBeatsPerBar = 4;
// Bounds that keep a score's buffer sane; a score beyond them is a typing slip.
constexpr double kLongestSoundSeconds = 600;
constexpr double kHighestHertz = kSampleRate;  // noise clocks up to the sample rate; tones alias long before
constexpr int kHighestOctave = 10;             // octave numbers and voice shifts, either way
constexpr double kWidestVibrato = 12;          // semitones

// A template for notes: playPattern copies base and fills in pitch, start and duration.
struct Voice {
    Tone base;          // wave, duty, gain, envelope, vibrato
    double hold = 0.9;  // fraction of each note's length that sounds
    int octave = 0;
};

// Notes stay as text until a song line plays them, so they take the tempo and voice settings in
// force there. The line number is kept to report a bad note where it was written.
struct PatternLine {
    std::string voice;
    std::vector<std::string> tokens;
    int line = 0;
};

// Holds the state of one reading. A non-empty pattern_ means that the lines belong to that pattern
// until "end".
class Parser {
public:
    Parser(const std::string& path, Score& score, std::string& error)
        : path_(path), score_(score), error_(error) {}

    bool run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            // Counted before blank lines are skipped, so messages match the line numbers of the
            // file.
            ++line_;
            // '#' starts a comment at the start of a line or after a space ("f#5" is a note).
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '#' && (i == 0 || std::isspace((unsigned char)raw[i - 1]))) {
                    raw.erase(i);
                    break;
                }
            }
            std::istringstream words(raw);
            std::vector<std::string> w;
            for (std::string s; words >> s;) w.push_back(s);
            if (w.empty()) continue;
            if (!statement(w)) return false;
        }
        // Without this check a missing "end" at the bottom of the file would go unnoticed.
        if (!pattern_.empty()) return fail("pattern '" + pattern_ + "' has no 'end'");
        // Eight bars at tempo 120 must end at 16 s; the tolerance absorbs the rounding from adding
        // up note lengths. Without a bars line bars_ is 0 and the length is free.
        if (score_.music && bars_ > 0 && std::abs(songEnd_ - bars_ * barSeconds()) > 1e-9) {
            return fail("the song lasts " + std::to_string(songEnd_ / barSeconds()) + " bars, not " +
                        std::to_string(bars_));
        }
        // The musical end, without the release tails of the last notes, which may ring beyond it.
        if (score_.music) score_.length = songEnd_;
        if (score_.tones.empty()) return fail("no sound in the score");
        // Starts from songEnd_ so that closing rests count too, then extends to the latest tone
        // including its release.
        double end = songEnd_;
        for (const Tone& t : score_.tones) end = std::max(end, t.start + t.duration + t.envelope.release);
        if (end > kLongestSoundSeconds) {
            std::ostringstream what;
            what << "the sound lasts " << end << " s, longer than " << kLongestSoundSeconds << " s";
            return fail(what.str());
        }
        return true;
    }

private:
    // Returns false so that callers can report and leave in one statement.
    bool fail(const std::string& what) {
        error_ = path_ + ":" + std::to_string(line_) + ": " + what;
        return false;
    }
    // At tempo 120 a bar lasts 4 * 60 / 120 = 2 s.
    double barSeconds() const { return kBeatsPerBar * 60.0 / tempo_; }

    bool statement(const std::vector<std::string>& w) {
        if (!pattern_.empty()) {
            if (w[0] == "end") { pattern_.clear(); return true; }
            // Words come from stream extraction and so have at least one character, which back()
            // needs.
            if (w[0].back() != ':') return fail("expected 'voice:' or 'end' inside a pattern");
            PatternLine pl{w[0].substr(0, w[0].size() - 1), {w.begin() + 1, w.end()}, line_};
            if (!voices_.count(pl.voice)) return fail("unknown voice '" + pl.voice + "'");
            // Several lines may name the same voice; they sound together, as each line starts with
            // the pattern.
            patterns_[pattern_].push_back(std::move(pl));
            return true;
        }
        const std::string& k = w[0];
        if (k == "kind" && w.size() == 2 && (w[1] == "music" || w[1] == "effect")) {
            score_.music = w[1] == "music";
            return true;
        }
        if (k == "tempo" && w.size() == 2) return number(w[1], tempo_) && tempo_ > 0 ? true : fail("bad tempo");
        if (k == "bars" && w.size() == 2) return number(w[1], bars_) ? true : fail("bad bar count");
        if (k == "voice" && w.size() >= 3) {
            Voice v;
            if (!wave(w[2], v.base.wave)) return false;
            for (std::size_t i = 3; i < w.size(); ++i) {
                if (!setting(w[i], v.base, &v)) return false;
            }
            // A second definition replaces the first, also for patterns already written but not
            // yet played.
            voices_[w[1]] = v;
            return true;
        }
        if (k == "tone" && w.size() >= 2) {
            Tone t;
            if (!wave(w[1], t.wave)) return false;
            for (std::size_t i = 2; i < w.size(); ++i) {
                if (!setting(w[i], t, nullptr)) return false;
            }
            // Placed by its own "at", counted from the start of the sound and not from the current
            // song position.
            score_.tones.push_back(t);
            return true;
        }
        if (k == "pattern" && w.size() == 2) {
            if (patterns_.count(w[1])) return fail("pattern '" + w[1] + "' defined twice");
            pattern_ = w[1];
            // Creates the entry at once, so that a pattern with no lines is still known to song
            // lines and to the duplicate check.
            patterns_[pattern_];
            return true;
        }
        if (k == "song" && w.size() >= 2) {
            // Names on one line, and on successive song lines, play one after another.
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (!playPattern(w[i])) return false;
            }
            return true;
        }
        return fail("cannot read '" + k + "' here");
    }

    bool number(const std::string& text, double& out) {
        if (text.empty()) return false;
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        // The whole text must be used up, so "12x" fails, and isfinite refuses "inf" and "nan".
        // out may have been changed even when the result is false.
        return end && *end == '\0' && std::isfinite(out);
    }

    bool wave(const std::string& name, Wave& out) {
        static const std::map<std::string, Wave> waves = {
            {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
            {"sine", Wave::Sine}, {"noise", Wave::Noise}};
        auto it = waves.find(name);
        if (it == waves.end()) return fail("unknown wave '" + name + "'");
        out = it->second;
        return true;
    }

    // Shared by both kinds of line: a null voice means a tone line, which accepts freq, at and
    // dur; a voice line accepts hold and octave instead.
    bool setting(const std::string& word, Tone& t, Voice* voice) {
        auto eq = word.find('=');
        if (eq == std::string::npos) return fail("expected key=value, got '" + word + "'");
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        auto pair = [&](double& a, double& b) {
            auto colon = value.find(':');
            // A single value fills both: freq=440 holds the pitch, while freq=800:200 goes from
            // 800 to 200.
            if (colon == std::string::npos) return number(value, a) && (b = a, true);
            return number(value.substr(0, colon), a) && number(value.substr(colon + 1), b);
        };
        auto within = [&](double& out, double low, double high) {
            return number(value, out) && out >= low && out <= high;
        };
        const bool tone = !voice;
        // Holds the octave until its range is checked, so the conversion to int gets a small
        // number.
        double x = 0;
        bool ok = true;
        if (key == "freq" && tone)
            ok = pair(t.freqFrom, t.freqTo) && t.freqFrom > 0 && t.freqTo > 0 && t.freqFrom <= kHighestHertz &&
                 t.freqTo <= kHighestHertz;
        else if (key == "vibrato")
            ok = pair(t.vibratoDepth, t.vibratoRate) && t.vibratoDepth >= 0 && t.vibratoDepth <= kWidestVibrato &&
                 t.vibratoRate >= 0 && t.vibratoRate <= kHighestHertz;
        else if (key == "hold" && voice) ok = number(value, voice->hold) && voice->hold > 0;
        else if (key == "octave" && voice)
            ok = within(x, -kHighestOctave, kHighestOctave) && (voice->octave = int(x), true);
        else if (key == "at" && tone) ok = within(t.start, 0, kLongestSoundSeconds);
        else if (key == "dur" && tone) ok = within(t.duration, 0, kLongestSoundSeconds);
        else if (key == "duty") ok = within(t.duty, 0, 1);
        else if (key == "gain") ok = number(value, t.gain) && t.gain >= 0;
        else if (key == "attack") ok = within(t.envelope.attack, 0, kLongestSoundSeconds);
        else if (key == "decay") ok = within(t.envelope.decay, 0, kLongestSoundSeconds);
        else if (key == "sustain") ok = within(t.envelope.sustain, 0, 1);
        else if (key == "release") ok = within(t.envelope.release, 0, kLongestSoundSeconds);
        else return fail("unknown setting '" + key + "'");
        return ok ? true : fail("bad value in '" + word + "'");
    }

    // Length of a token's "/N" or "/N." part, in seconds.
    bool noteLength(const std::string& token, std::size_t slash, double& seconds) {
        std::string len = token.substr(slash + 1);
        // In "c4/8." the dot adds half: at tempo 120 an eighth is 2 / 8 = 0.25 s, dotted 0.375 s.
        bool dotted = !len.empty() && len.back() == '.';
        if (dotted) len.pop_back();
        double division = 0;
        if (!number(len, division) || division <= 0) return fail("bad note length in '" + token + "'");
        seconds = kBeatsPerBar * 60.0 / tempo_ / division * (dotted ? 1.5 : 1.0);
        return true;
    }

    bool pitch(const std::string& name, int octaveShift, double& freq) {
        // Counted up from c, because octave numbers change at c and not at a.
        static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return fail("bad note '" + name + "'");
        int semitone = semitones[name[0] - 'a'];
        std::size_t i = 1;
        // A 'b' here is a flat only if something follows it: "bb3" is b flat in octave 3, while
        // "ab" is refused for lacking an octave.
        if (name[i] == '#') { ++semitone; ++i; } else if (name[i] == 'b' && name.size() > 2) { --semitone; ++i; }
        double octave = 0;
        if (!number(name.substr(i), octave) || std::abs(octave) > kHighestOctave)
            return fail("bad octave in '" + name + "'");
        // MIDI numbering: a4 is 12 * 5 + 9 = 69, which gives 440 Hz, and c4 is 60. An accidental
        // may cross the octave: "cb4" is 59, the same as b3.
        int midi = 12 * (int(octave) + octaveShift + 1) + semitone;
        freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        return true;
    }

    // Kick, snare and hat, shaped by the voice's gain.
    Tone drum(char kind, const Voice& v, double at) {
        // Only the gain comes from the voice; its wave, envelope, hold and octave don't affect
        // drums. A gain of 0.5 gives a kick of 0.8, a snare of 0.5 and a hat of 0.25.
        Tone t;
        t.start = at;
        t.gain = v.base.gain;
        // The release is set in each branch below.
        t.envelope = {0.001, 0, 1, 0};
        if (kind == 'k') {
            t.wave = Wave::Sine; t.freqFrom = 150; t.freqTo = 40; t.duration = 0.12; t.envelope.release = 0.03;
            t.gain *= 1.6;
        } else if (kind == 's') {
            t.wave = Wave::Noise; t.freqFrom = t.freqTo = 6000; t.duration = 0.02;
            t.envelope.release = 0.1;
        } else {
            t.wave = Wave::Noise; t.freqFrom = t.freqTo = 20000; t.duration = 0.005;
            t.envelope.release = 0.03; t.gain *= 0.5;
        }
        return t;
    }

    bool playPattern(const std::string& name) {
        auto it = patterns_.find(name);
        if (it == patterns_.end()) return fail("unknown pattern '" + name + "'");
        const int songLine = line_;
        // Starting at songEnd_ means a pattern without notes takes no time.
        double patternEnd = songEnd_;
        for (const PatternLine& pl : it->second) {
            line_ = pl.line;  // a bad note is reported where the pattern writes it
            // The entry exists, since statement refuses pattern lines with an unknown voice.
            const Voice& v = voices_[pl.voice];
            // Each line starts again at the pattern's beginning, so the lines sound in parallel.
            double at = songEnd_;
            for (const std::string& token : pl.tokens) {
                std::size_t slash = token.find('/');
                if (slash == std::string::npos) return fail("note '" + token + "' has no length");
                double seconds = 0;
                if (!noteLength(token, slash, seconds)) return false;
                std::string head = token.substr(0, slash);
                // The length of a drum token moves the time on but doesn't change how long the
                // drum sounds.
                if (head == "k" || head == "s" || head == "h") {
                    score_.tones.push_back(drum(head[0], v, at));
                } else if (head != "r") {
                    Tone t = v.base;
                    if (!pitch(head, v.octave, t.freqFrom)) return false;
                    // Equal ends keep the note's pitch steady.
                    t.freqTo = t.freqFrom;
                    t.start = at;
                    // hold shortens the sound, not the step: a 0.5 s note at 0.9 sounds for 0.45 s
                    // and the next still starts 0.5 s later. Above 1, notes overlap.
                    t.duration = seconds * v.hold;
                    score_.tones.push_back(t);
                }
                at += seconds;
            }
            // The longest line sets the pattern's length; shorter ones are silent for the rest.
            patternEnd = std::max(patternEnd, at);
        }
        // Later errors on the song line need its own number again. The failing returns above skip
        // this, so their message keeps the pattern's line.
        line_ = songLine;
        // Moved only after the last line, since the lines all read it as their start.
        songEnd_ = patternEnd;
        return true;
    }

    // References to the caller's objects, which must outlive the parser; parseScore creates and
    // runs it in a single expression.
    const std::string& path_;
    Score& score_;
    std::string& error_;
    int line_ = 0;
    // Beats per minute, used until a tempo line changes it.
    double tempo_ = 120;
    double bars_ = 0;
    double songEnd_ = 0;
    std::string pattern_;
    std::map<std::string, Voice> voices_;
    std::map<std::string, std::vector<PatternLine>> patterns_;
};

}  // namespace

// Tones are appended, so pass a fresh Score. After a failure it may hold what was read before the
// bad line.
bool parseScore(const std::string& text, const std::string& path, Score& score, std::string& error) {
    return Parser(path, score, error).run(text);
}

}  // namespace sound
