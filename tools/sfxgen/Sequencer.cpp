/*
 * Turns text lines of notes, chord names and drum hits into samples summed into one fixed-length
 * buffer. Melody and chord lines are split into tokens, parsed to MIDI numbers and rendered
 * through note(), while drum characters trigger the percussion voices; every voice writes through
 * add(), which decides what happens past the end. Rendering is immediate, so echo() affects just
 * what was rendered before it. finish() then copies the buffer into a clip and sets its level.
 */
#include "Sequencer.h"

#include <algorithm>
#include <sstream>

namespace sfxgen {
namespace {

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

int pitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

}  // namespace

// The octave is a single digit and C4 is 60: 12 * (4 + 1) + 0. Bb3 gives 12 * 4 + 10 = 58. The
// melody marks "-" and "." are too short to be notes, so they return -1 like unreadable text.
int parseNote(const std::string& token) {
    if (token.size() < 2) return -1;
    int pc = pitchClass(token[0]);
    if (pc < 0) return -1;
    std::size_t pos = 1;
    if (token[pos] == '#')
        ++pc, ++pos;
    else if (token[pos] == 'b')
        --pc, ++pos;
    if (pos >= token.size() || token[pos] < '0' || token[pos] > '9') return -1;
    const int octave = token[pos] - '0';
    return 12 * (octave + 1) + pc;
}

// An unreadable root leaves the note list empty, which chords() takes as a silent bar. An unknown
// quality falls back to the major triad. "Am" has root 9, so base 57 and notes 57, 60 and 64.
Chord parseChord(const std::string& name) {
    Chord chord;
    int root = pitchClass(name.empty() ? '?' : name[0]);
    if (root < 0) return chord;
    std::size_t pos = 1;
    if (pos < name.size() && name[pos] == '#')
        ++root, ++pos;
    else if (pos < name.size() && name[pos] == 'b')
        --root, ++pos;
    const std::string quality = name.substr(pos);
    const int base = 48 + root;  // octave 3
    std::vector<int> intervals = {0, 4, 7};
    if (quality == "m")
        intervals = {0, 3, 7};
    else if (quality == "7")
        intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        intervals = {0, 3, 7, 10};
    else if (quality == "maj7")
        intervals = {0, 4, 7, 11};
    else if (quality == "sus4")
        intervals = {0, 5, 7};
    for (int i : intervals) chord.notes.push_back(base + i);
    return chord;
}

// A bar is four beats, hence 240 / bpm seconds: at 120 bpm a bar lasts 2 s and eight bars 16 s.
// The length is fixed here; later calls do not grow the buffer.
Sequencer::Sequencer(int rate, double bpm, int bars, bool loops)
    : rate_(rate), bpm_(bpm), loops_(loops), out_(samplesFor(bars * 240.0 / bpm, rate)) {
}

// Past the end, a looping song folds the sample back to the start and any other song drops it.
// With 1000 samples, index 1003 lands on 3; the modulo also copes with tails longer than the whole
// song.
void Sequencer::add(std::size_t index, float value) {
    if (index < out_.size())
        out_[index] += value;
    else if (loops_)
        out_[index % out_.size()] += value;
}

// The first switch picks the envelope and the second the waveform. Pad keeps sustain at 1.0, so
// its decay term has no effect and it holds full level until release.
void Sequencer::note(double start, double length, int midi, Instrument instrument, float gain) {
    const double hz = midiToHz(midi);
    double attack = 0.005, release = 0.05, decayTau = 10.0, sustain = 1.0;
    switch (instrument) {
        case Instrument::Lead:
            decayTau = 0.25, sustain = 0.7, release = 0.06;
            break;
        case Instrument::SoftLead:
            attack = 0.02, decayTau = 0.5, sustain = 0.6, release = 0.2;
            break;
        case Instrument::Bass:
            decayTau = 0.12, sustain = 0.6, release = 0.03;
            break;
        case Instrument::Arp:
            decayTau = 0.05, sustain = 0.25, release = 0.03;
            break;
        case Instrument::Pad:
            attack = 0.15, release = 0.35;
            break;
    }
    const std::size_t first = samplesFor(start, rate_);
    // Rendering runs five release constants past the held length, where the release factor is down
    // to about 0.7 percent, so the cut is hardly audible.
    const std::size_t count = samplesFor(length + release * 5, rate_);
    double phase = 0.0, phase2 = 0.25;
    LowPass tone;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        double env = std::min(1.0, t / attack);
        // The level falls from 1 towards `sustain` rather than to silence; a Lead note settles at
        // 0.7.
        env *= sustain + (1.0 - sustain) * std::exp(-t / decayTau);
        // Release multiplies whatever level the note has reached, so a short note lets go without
        // a jump.
        if (t > length) env *= std::exp(-(t - length) / release);
        float v = 0.0f;
        switch (instrument) {
            case Instrument::Lead: {
                // Vibrato creeps in on held notes.
                const double vib =
                    1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
                phase += hz * vib / rate_;
                // The second square runs 0.3 percent sharp and drifts against the first, which
                // thickens the tone.
                v = 0.7f * square(phase, 0.25) + 0.3f * square(phase * 1.003, 0.5);
                v = tone.process(v, 5000, rate_);
                break;
            }
            case Instrument::SoftLead: {
                const double vib =
                    1.0 + 0.005 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.4);
                phase += hz * vib / rate_;
                v = 0.8f * triangle(phase) + 0.2f * sine(2.0 * phase);
                break;
            }
            case Instrument::Bass:
                phase += hz / rate_;
                v = tone.process(0.6f * square(phase, 0.5) + 0.6f * triangle(phase), 1400, rate_);
                break;
            case Instrument::Arp:
                phase += hz / rate_;
                v = square(phase, 0.125);
                break;
            case Instrument::Pad:
                // Two detuned saws through a low-pass: a soft string-like bed.
                phase += hz / rate_;
                phase2 += hz * 1.006 / rate_;
                v = tone.process(0.5f * saw(phase) + 0.5f * saw(phase2), 1200, rate_);
                break;
        }
        add(first + i, static_cast<float>(env) * v * gain);
    }
}

// A line may run over several bars, since step times simply keep counting from `bar`. With 8 steps
// per bar at 120 bpm a step is 0.25 s, so "C5 -" sounds for 2 * 0.25 * 0.9 = 0.45 s.
void Sequencer::melody(int bar, int stepsPerBar, const std::string& line, Instrument instrument,
                       float gain, int transpose) {
    const double step = stepSeconds(stepsPerBar);
    const double origin = bar * barSeconds();
    const auto steps = tokens(line);
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const int midi = parseNote(steps[s]);
        // Hold marks also end up here: the note before them has already counted them into its
        // length. One that follows a rest is therefore silent.
        if (midi < 0) continue;
        std::size_t held = 1;
        while (s + held < steps.size() && steps[s + held] == "-") ++held;
        // Detach slightly so repeated notes are heard as separate.
        note(origin + s * step, held * step * 0.9, midi + transpose, instrument, gain);
    }
}

void Sequencer::chords(int bar, const std::string& names, Instrument instrument, float gain) {
    const auto list = tokens(names);
    for (std::size_t b = 0; b < list.size(); ++b) {
        const Chord chord = parseChord(list[b]);
        // The bar still passes, because the origin comes from the position in the list and not
        // from the chords played.
        if (chord.notes.empty()) continue;
        const double origin = (bar + static_cast<double>(b)) * barSeconds();
        switch (instrument) {
            case Instrument::Bass: {
                const double eighth = stepSeconds(8);
                // The root drops two octaves and every second eighth goes up one: for "Am" that is
                // 33, 45, 33, 45 and so on.
                for (int s = 0; s < 8; ++s)
                    note(origin + s * eighth, eighth * 0.8, chord.notes[0] - 24 + (s % 2) * 12,
                         instrument, gain);
                break;
            }
            case Instrument::Arp: {
                const double sixteenth = stepSeconds(16);
                for (int s = 0; s < 16; ++s) {
                    // The cycle does not restart when the second half of the bar moves up an
                    // octave. For "Am", step 0 plays 57 + 12 = 69, while step 8 takes the third
                    // chord tone and plays 64 + 24 = 88.
                    const int n = chord.notes[static_cast<std::size_t>(s) % chord.notes.size()];
                    note(origin + s * sixteenth, sixteenth * 0.7, n + 12 + (s / 8) * 12, instrument,
                         gain);
                }
                break;
            }
            default:
                for (int n : chord.notes) note(origin, barSeconds() * 0.95, n, instrument, gain);
                break;
        }
    }
}

// The phase is summed sample by sample because the pitch moves; computing it as pitch times time
// would bend the sweep.
void Sequencer::kick(double start, float gain) {
    const std::size_t first = samplesFor(start, rate_);
    double phase = 0.0;
    for (std::size_t i = 0; i < samplesFor(0.3, rate_); ++i) {
        const double t = static_cast<double>(i) / rate_;
        phase += glide(160, 45, t, 0.08) / rate_;
        add(first + i, gain * sine(phase) * static_cast<float>(std::exp(-t / 0.09)));
    }
}

// Snare, hat and crash draw from the one noise_ generator, so changing the order or number of
// these calls changes the noise in every later hit. The filters are local and start fresh per hit.
void Sequencer::snare(double start, float gain) {
    const std::size_t first = samplesFor(start, rate_);
    double phase = 0.0;
    HighPass crisp;
    for (std::size_t i = 0; i < samplesFor(0.25, rate_); ++i) {
        const double t = static_cast<double>(i) / rate_;
        phase += glide(240, 170, t, 0.04) / rate_;
        const float body = 0.5f * triangle(phase) * static_cast<float>(std::exp(-t / 0.04));
        const float rattle =
            crisp.process(noise_.next(), 1500, rate_) * static_cast<float>(std::exp(-t / 0.06));
        add(first + i, gain * (body + 0.8f * rattle));
    }
}

void Sequencer::hat(double start, float gain) {
    const std::size_t first = samplesFor(start, rate_);
    HighPass bright;
    for (std::size_t i = 0; i < samplesFor(0.06, rate_); ++i) {
        const double t = static_cast<double>(i) / rate_;
        add(first + i, gain * bright.process(noise_.next(), 7000, rate_) *
                           static_cast<float>(std::exp(-t / 0.015)));
    }
}

void Sequencer::crash(double atSeconds, float gain) {
    const std::size_t first = samplesFor(atSeconds, rate_);
    HighPass bright;
    for (std::size_t i = 0; i < samplesFor(1.8, rate_); ++i) {
        const double t = static_cast<double>(i) / rate_;
        add(first + i, gain * bright.process(noise_.next(), 4000, rate_) *
                           static_cast<float>(std::exp(-t / 0.5)));
    }
}

// Lines shorter than 16 characters end in rests, and characters past the sixteenth are ignored.
// Snare and hat are scaled down against the kick: at gain 1 a soft hat plays at 0.35 * 0.45 =
// 0.16.
void Sequencer::drums(int bar, int bars, const std::string& kickLine, const std::string& snareLine,
                      const std::string& hatLine, float gain) {
    const double sixteenth = stepSeconds(16);
    auto level = [](char c) { return c == 'x' ? 1.0f : c == 'o' ? 0.45f : 0.0f; };
    for (int b = 0; b < bars; ++b) {
        const double origin = (bar + b) * barSeconds();
        for (std::size_t s = 0; s < 16; ++s) {
            const double at = origin + s * sixteenth;
            if (s < kickLine.size() && level(kickLine[s]) > 0) kick(at, gain * level(kickLine[s]));
            if (s < snareLine.size() && level(snareLine[s]) > 0)
                snare(at, 0.7f * gain * level(snareLine[s]));
            if (s < hatLine.size() && level(hatLine[s]) > 0)
                hat(at, 0.35f * gain * level(hatLine[s]));
        }
    }
}

void Sequencer::echo(double delaySeconds, float feedback, int repeats) {
    // Repeats are made from this copy, since reading out_ while adding to it would echo the
    // echoes. With feedback 0.5 the repeats come in at 0.5, 0.25 and 0.125, with cutoffs of 3000,
    // 1500 and 1000 Hz.
    const Buffer dry = out_;
    const std::size_t delay = samplesFor(delaySeconds, rate_);
    float gain = feedback;
    for (int r = 1; r <= repeats; ++r, gain *= feedback) {
        LowPass dull;  // each repeat a little darker, like a tape echo
        for (std::size_t i = 0; i < dry.size(); ++i)
            add(i + delay * static_cast<std::size_t>(r),
                gain * dull.process(dry[i], 3000.0 / r, rate_));
    }
}

// The samples go through add(), so if `other` is longer, its excess wraps or is dropped by this
// sequencer's own loop setting.
void Sequencer::mix(const Sequencer& other, float gain) {
    for (std::size_t i = 0; i < other.out_.size(); ++i) add(i, gain * other.out_[i]);
}

// Works on a copy, so the sequencer can still be mixed into another afterwards. Clipping changes
// the peak, so normalising has to come last.
Clip Sequencer::finish(const char* name, float peak) {
    Clip clip{name, rate_, out_};
    softClip(clip.samples, 1.2f);
    normalise(clip.samples, peak);
    return clip;
}

}  // namespace sfxgen
