#pragma once

#include <string>
#include <vector>

#include "Synth.h"

// A tiny tracker: melodies and drum lines are written as step strings, rendered by a
// handful of chiptune voices into one buffer. In a looping song, notes that ring past the
// end wrap around to the start so the loop point is seamless.
namespace sfxgen {

enum class Instrument { Lead, SoftLead, Bass, Arp, Pad };

struct Chord {
    std::vector<int> notes;  // MIDI notes from the root upwards, root in octave 3
};

// "Am", "F", "G7", "Cmaj7", "Am7", "Esus4", "E" ...
Chord parseChord(const std::string& name);
// "C5", "F#4", "Bb3" -> MIDI note number; -1 when unreadable.
int parseNote(const std::string& token);

class Sequencer {
  public:
    Sequencer(int rate, double bpm, int bars, bool loops);

    [[nodiscard]] double stepSeconds(int stepsPerBar) const { return barSeconds() / stepsPerBar; }
    [[nodiscard]] double barSeconds() const { return 240.0 / bpm_; }

    // Whitespace-separated tokens, one per step: a note name starts a note, "-" holds the
    // previous note, "." is a rest. `bar` is where the line begins.
    void melody(int bar, int stepsPerBar, const std::string& line, Instrument instrument,
                float gain, int transpose = 0);
    // One chord name per bar from `bar` on, each played by `instrument` in its own way:
    // Bass bounces between root and octave in eighths, Arp cycles chord tones in
    // sixteenths, Pad holds the chord.
    void chords(int bar, const std::string& names, Instrument instrument, float gain);
    // Sixteen characters per bar, repeated for `bars`: 'x' hit, 'o' soft hit, else rest.
    void drums(int bar, int bars, const std::string& kick, const std::string& snare,
               const std::string& hat, float gain);
    void crash(double atSeconds, float gain);
    // Adds delayed copies of everything rendered so far (an echo), wrapping when looping.
    void echo(double delaySeconds, float feedback, int repeats);

    // Adds another sequencer's output of the same length (e.g. an echoed lead).
    void mix(const Sequencer& other, float gain);

    void note(double start, double length, int midi, Instrument instrument, float gain);
    [[nodiscard]] Clip finish(const char* name, float peak);

  private:
    void add(std::size_t index, float value);
    void kick(double start, float gain);
    void snare(double start, float gain);
    void hat(double start, float gain);

    int rate_;
    double bpm_;
    bool loops_;
    Buffer out_;
    Noise noise_{77};
};

}  // namespace sfxgen
