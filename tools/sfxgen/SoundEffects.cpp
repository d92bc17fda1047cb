/*
 * Synthesises a set of short mono effects from oscillators, filtered noise and exponential decays.
 * Most clips come from a per-sample lambda run by render(); others sum overlapping notes or bursts
 * straight into a buffer, and some do both. Oscillator phases, filters and noise generators are
 * locals of each clip function that advance with every use, so samples must be computed in time
 * order and one clip cannot disturb another. finish() then sets the level and fades the edges, and
 * makeSoundEffects() collects the results.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <functional>

namespace sfxgen {
namespace {

// Phase steps, filters and buffer lengths below all take this one rate, so a clip built at another
// would come out at the wrong pitch and length.
constexpr int kRate = kEffectRate;
// -1.9 dBFS: the Vorbis coding of the sharpest transients overshoots by up to 1.5 dB.
constexpr float kEffectPeak = 0.8f;

// Builds a clip sample by sample; `voice` gets the time in seconds since the start.
Clip render(const char* name, double seconds, const std::function<float(double)>& voice) {
    // `voice` is called exactly once per sample in rising time order, which the captured phases
    // and filters depend on. Time is computed from the index, so no rounding error builds up.
    Clip clip{name, kRate, Buffer(samplesFor(seconds, kRate))};
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = voice(static_cast<double>(i) / kRate);
    return clip;
}

// `peak` below kEffectPeak trims clips that are dense (square waves) and would sound
// much louder than the rest at the same peak.
Clip finish(Clip clip, double fadeOutSeconds = 0.01, float peak = kEffectPeak) {
    // Fading after the level is set means the edges do not sway the peak measurement. The 2 ms
    // fade-in is short enough to keep the attack, while a start or end away from zero no longer
    // clicks.
    normalise(clip.samples, peak);
    fadeEdges(clip.samples, clip.sampleRate, 0.002, fadeOutSeconds);
    return clip;
}

// Phase accumulator for oscillators whose pitch moves.
struct Phase {
    // Counted in cycles, not radians, and left to grow: a steady 440 Hz tone adds 440 in a second.
    // Summing small steps keeps the wave continuous while the pitch glides.
    double value = 0.0;
    double step(double hz) {
        value += hz / kRate;
        return value;
    }
};

// Gives 1 at t = 0, about 0.37 after one tau and 0.05 after three. A negative t would give more
// than 1, so layers that start late test the time before calling it.
float decay(double t, double tau) {
    return static_cast<float>(std::exp(-t / tau));
}

// The layers die at different speeds: the noise crack, with a 12 ms constant, marks the attack,
// and the falling zap and the sine body carry on behind it.
Clip playerShot() {
    Phase tone, thump;
    Noise noise(11);
    HighPass hiss;
    return finish(render("player_shot", 0.2, [&](double t) {
        const float zap = square(tone.step(glide(1500, 240, t, 0.12)), 0.25) * decay(t, 0.05);
        const float body = sine(thump.step(glide(160, 60, t, 0.08))) * decay(t, 0.04);
        const float crack = hiss.process(noise.next(), 3000, kRate) * decay(t, 0.012);
        return 0.45f * zap + 0.5f * body + 0.6f * crack;
    }));
}

Clip enemyShot() {
    Phase a, b;
    Noise noise(12);
    LowPass tone;
    return finish(render("enemy_shot", 0.28, [&](double t) {
        const double hz = glide(720, 110, t, 0.22);
        // The saw sits just under a fifth above the square. At exactly 1.5 their shared overtones
        // would lock together; at 1.498 they beat slowly and sound rougher.
        const float buzz = 0.6f * square(a.step(hz), 0.5) + 0.4f * saw(b.step(hz * 1.498));
        const float dark = tone.process(buzz, 2500, kRate);
        const float puff = noise.next() * decay(t, 0.02);
        return (dark * decay(t, 0.09) + 0.35f * puff);
    }));
}

Clip bulletHit() {
    Noise noise(13);
    LowPass body;
    Phase tick;
    return finish(render("bullet_hit", 0.16, [&](double t) {
        // The cutoff falls as the burst fades, so the hit starts bright and ends dull.
        const float burst = body.process(noise.next(), glide(7000, 700, t, 0.1), kRate);
        const float ping = sine(tick.step(2600)) * decay(t, 0.006);
        return burst * decay(t, 0.035) + 0.5f * ping;
    }));
}

Clip enemyHit() {
    // Inharmonic partials read as struck metal: the enemies are armoured.
    const double partials[] = {523, 1347, 2211, 3175};
    const float weights[] = {1.0f, 0.7f, 0.5f, 0.3f};
    Phase phases[4], thunk;
    Noise noise(14);
    return finish(render("enemy_hit", 0.3, [&](double t) {
        float ring = 0.0f;
        // Higher partials die sooner, as in real metal: the constants are 90, 60, 45 and 36 ms for
        // k = 0 to 3.
        for (int k = 0; k < 4; ++k)
            ring += weights[k] * sine(phases[k].step(partials[k])) * decay(t, 0.09 / (1 + k * 0.5));
        const float knock = square(thunk.step(glide(220, 90, t, 0.05)), 0.5) * decay(t, 0.025);
        const float crack = noise.next() * decay(t, 0.008);
        return 0.5f * ring + 0.35f * knock + 0.5f * crack;
    }));
}

Clip explosion() {
    Noise noise(15), sparks(16);
    LowPass roar, roar2;
    Phase rumble;
    Clip clip = render("explosion", 1.7, [&](double t) {
        const double cutoff = glide(5000, 140, t, 1.1);
        // Two low-passes in series at the same cutoff cut the highs more steeply than one. The
        // falling cutoff turns the blast into a rumble.
        const float blast = roar2.process(roar.process(noise.next(), cutoff, kRate), cutoff, kRate);
        // The 4 ms ramp softens the onset of blast and boom; the crackle is added outside it.
        const float attack = static_cast<float>(std::min(1.0, t / 0.004));
        const float boom = sine(rumble.step(glide(85, 28, t, 0.6))) * decay(t, 0.35);
        // Sparse crackles in the first half second: debris.
        float crackle = 0.0f;
        // Crackles use their own generator, so changing their density leaves the noise of the
        // blast as it was. About 0.4 percent of the samples in this window fire.
        if (t < 0.7 && sparks.unit() < 0.004) crackle = sparks.next() * 3.0f;
        return attack * (1.3f * blast * decay(t, 0.42) + 0.9f * boom) + crackle * decay(t, 0.25);
    });
    // Saturating before finish() flattens the tallest peaks, so normalising then lifts the body of
    // the blast and it sounds louder at the same peak.
    softClip(clip.samples, 1.8f);
    return finish(std::move(clip), 0.05);
}

Clip footstep() {
    Noise noise(17);
    LowPass soft;
    HighPass scuffFilter;
    Phase thud;
    return finish(render("footstep", 0.15, [&](double t) {
        const float heel = soft.process(noise.next(), 900, kRate) * decay(t, 0.022);
        const float weight = sine(thud.step(glide(120, 70, t, 0.05))) * decay(t, 0.035);
        float scuff = 0.0f;
        // The scuff follows the heel by 30 ms. It draws from the same noise generator, so from
        // here on the heel gets every second value.
        if (t > 0.03)
            scuff = scuffFilter.process(noise.next(), 2500, kRate) * decay(t - 0.03, 0.02);
        return 1.2f * heel + 0.8f * weight + 0.25f * scuff;
    }));
}

Clip enemyFootstep() {
    // Heavier and mechanical: a deep stomp, a clank of plates, a short hydraulic hiss.
    const double partials[] = {311, 787, 1231};
    Phase stomp, clank[3];
    Noise noise(18);
    LowPass dirt;
    HighPass hiss;
    return finish(render("enemy_footstep", 0.32, [&](double t) {
        const float low = sine(stomp.step(glide(75, 38, t, 0.12))) * decay(t, 0.08);
        const float grit = dirt.process(noise.next(), 500, kRate) * decay(t, 0.04);
        float metal = 0.0f;
        // Three partials can add up to 3, so the 0.18 weight below holds the clank to 0.54 at most
        // against 1.0 for the stomp.
        for (int k = 0; k < 3; ++k) metal += sine(clank[k].step(partials[k])) * decay(t, 0.05);
        float air = 0.0f;
        // The hiss waits 80 ms, and its decay counts from that moment rather than from the start
        // of the clip.
        if (t > 0.08) air = hiss.process(noise.next(), 4000, kRate) * decay(t - 0.08, 0.05);
        return 1.0f * low + 1.4f * grit + 0.18f * metal + 0.12f * air;
    }));
}

Clip shieldUp() {
    Phase a, b, sparkle;
    LowPass smooth;
    const double length = 0.7;
    return finish(render("shield_up", length, [&](double t) {
        const double hz = glide(240, 980, t, 0.5);
        const float tremolo = static_cast<float>(0.75 + 0.25 * std::sin(kTwoPi * 18 * t));
        // The square is a fifth above the saw, and the sparkle is three times the base pitch. All
        // three follow the same glide, so the intervals hold while the sound rises.
        const float tone = 0.6f * saw(a.step(hz)) + 0.4f * square(b.step(hz * 1.5), 0.5);
        const float shimmer = 0.25f * sine(sparkle.step(hz * 3.0));
        // Rises over 50 ms and falls in a straight line over the last 0.2 s: at t = 0.6 the second
        // factor is 0.1 / 0.2 = 0.5. It reaches zero at the clip's end, so `length` must match the
        // rendered length.
        const float env =
            static_cast<float>(std::min(1.0, t / 0.05) * std::min(1.0, (length - t) / 0.2));
        return env * tremolo * (smooth.process(tone, 3000, kRate) + shimmer);
    }));
}

// The flutter's phase is 10t + 30t², so its rate is the derivative, 10 + 60t: 10 Hz at the start
// and 55 Hz at 0.75 s.
Clip shieldDown() {
    Phase a, b;
    Noise noise(19);
    LowPass smooth;
    const double length = 0.75;
    return finish(render("shield_down", length, [&](double t) {
        const double hz = glide(900, 140, t, 0.6);
        const float tone = 0.6f * saw(a.step(hz)) + 0.4f * square(b.step(hz * 0.75), 0.5);
        // The field stutters as it fails: flutter speeds up and crackle grows.
        const float flutter = static_cast<float>(0.6 + 0.4 * square(t * (10 + 30 * t), 0.5));
        // The chance of a crackle per sample grows from 2 percent to nearly 6 percent at the end
        // of the clip.
        const float crackle = noise.unit() < 0.02 + 0.05 * t ? noise.next() : 0.0f;
        const float env =
            static_cast<float>(std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.3));
        return env * (flutter * smooth.process(tone, 2500, kRate) + 0.5f * crackle);
    }));
}

Clip gateOpen() {
    Noise noise(20);
    LowPass rumbleFilter, ratchetFilter;
    Phase hum, hum2, clunk;
    const double length = 1.9;
    return finish(render("gate_open", length, [&](double t) {
        const float rumble = rumbleFilter.process(noise.next(), 220, kRate) * 3.0f;
        const double hz = glide(70, 150, t, 1.4);
        // The factor 2.01 misses the octave slightly, which makes the two oscillators beat like an
        // uneven motor.
        const float motor = 0.5f * saw(hum.step(hz)) + 0.3f * square(hum2.step(hz * 2.01), 0.3);
        // Ratchet teeth: short bursts 12 times a second while the gate rises.
        const double tooth = wrapPhase(t * 12);
        // `tooth` is a fraction of a twelfth of a second, so 0.15 means a burst of 12.5 ms, and
        // dividing by 12 turns it back into seconds for the decay. The teeth end at 1.45 s, just
        // before the gate stops.
        const float ratchet =
            t < 1.45 && tooth < 0.15
                ? ratchetFilter.process(noise.next(), 3500, kRate) * decay(tooth / 12, 0.004)
                : 0.0f;
        float stop = 0.0f;
        if (t > 1.5) stop = sine(clunk.step(glide(110, 45, t - 1.5, 0.15))) * decay(t - 1.5, 0.09);
        // Motor, rumble and ratchet ramp up together and die quickly after 1.5 s. The closing
        // clunk is added outside this envelope, or it would be faded away with them.
        const float run = static_cast<float>(std::min(1.0, t / 0.15) *
                                             (t < 1.5 ? 1.0 : std::exp(-(t - 1.5) / 0.08)));
        return run * (0.6f * rumble + 0.35f * motor + 0.4f * ratchet) + 1.2f * stop;
    }));
}

Clip energyBall() {
    Phase carrier, modulator;
    Noise noise(21);
    LowPass whooshLow;
    HighPass whooshHigh;
    const double length = 0.9;
    return finish(render("energy_ball", length, [&](double t) {
        const double hz = glide(180, 620, t, 0.7);
        // The modulator follows at half the carrier's pitch plus 30 Hz; the fixed offset keeps the
        // ratio shifting during the glide, so the timbre moves too.
        const double fm = 2.5 * sine(modulator.step(hz * 0.5 + 30));
        // The modulation depth is 2.5 radians while phases are in cycles, hence the division:
        // about 0.4 of a cycle either way.
        const float orb = sine(carrier.step(hz) + fm / kTwoPi);
        // High-pass at 600 Hz and then low-pass at 2500 Hz leave a band of noise for the whoosh.
        const float air =
            whooshLow.process(whooshHigh.process(noise.next(), 600, kRate), 2500, kRate);
        // Half a sine period: silent at both ends and loudest at 0.45 s, the middle of the clip.
        const float swell = static_cast<float>(std::sin(kPi * std::min(1.0, t / length)));
        return swell * (0.7f * orb + 0.8f * air);
    }));
}

Clip warning() {
    // Eight two-tone alarm beeps, 0.2 s apart, each with a short gap so they pulse.
    Phase tone;
    LowPass smooth;
    return finish(render("warning", 1.6,
                         [&](double t) {
                             // At t = 0.5 this is beep 2, 0.1 s into it: even, so 880 Hz, and the
                             // gate is open. Each beep sounds for 0.16 s with short ramps against
                             // clicks, then leaves 0.04 s of silence.
                             const int beep = static_cast<int>(t / 0.2);
                             const double within = t - beep * 0.2;
                             const double hz = beep % 2 == 0 ? 880 : 660;
                             const float gate =
                                 within < 0.16
                                     ? static_cast<float>(std::min(1.0, within / 0.005) *
                                                          std::min(1.0, (0.16 - within) / 0.01))
                                     : 0.0f;
                             return gate * smooth.process(square(tone.step(hz), 0.5), 4000, kRate);
                         }),
                  0.01, 0.45f);
}

// A short melodic phrase: one tone per note, with vibrato on the held last note.
struct Note {
    double start, length, midi;
};

// Notes are added into the buffer, so the release of one rings on under the next. Each note has
// its own pair of phases, and the first sample of its attack is silent.
Clip phrase(const char* name, double seconds, const std::vector<Note>& notes, double duty,
            double releaseTau, double bendOnLast) {
    Clip clip{name, kRate, Buffer(samplesFor(seconds, kRate))};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const Note& note = notes[n];
        const bool last = n + 1 == notes.size();
        Phase lead, under;
        const std::size_t first = samplesFor(note.start, kRate);
        for (std::size_t i = first; i < clip.samples.size(); ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            // Stops growing at the note's end, so the bend is complete there and stays put during
            // the release.
            const double held = std::min(t, note.length);
            float env = static_cast<float>(std::min(1.0, t / 0.006));
            if (t > note.length) env *= decay(t - note.length, releaseTau);
            // The time test matters: the envelope is also zero on a note's first sample, and
            // without it the loop would stop before any sound.
            if (env < 1e-4f && t > note.length) break;
            double midi = note.midi;
            // The vibrato reaches 0.15 semitone after 0.3 s. A bend of -0.6 takes note 64 down to
            // 63.4 by the end of its held length.
            if (last)
                midi += 0.15 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3) +
                        bendOnLast * held / note.length;
            const double hz = midiToHz(midi);
            // The triangle sounds an octave below the lead and gives the thin pulse wave some
            // body.
            const float voice =
                0.6f * square(lead.step(hz), duty) + 0.5f * triangle(under.step(hz * 0.5));
            clip.samples[i] += env * voice;
        }
    }
    return clip;
}

Clip stageEnd() {
    // Rising C major arpeggio into a held top C over a full chord.
    Clip clip = phrase("stage_end", 1.7,
                       {{0.00, 0.09, 72}, {0.10, 0.09, 76}, {0.20, 0.09, 79}, {0.30, 0.9, 84}},
                       0.25, 0.12, 0.0);
    // The chord enters at 0.3 s together with the held top note, so that start time has to move
    // with the last note above.
    const double chord[] = {60, 64, 67};
    for (double midi : chord) {
        Phase p;
        for (std::size_t i = samplesFor(0.3, kRate); i < clip.samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate - 0.3;
            clip.samples[i] += 0.22f * triangle(p.step(midiToHz(midi))) * decay(t, 0.6);
        }
    }
    // The chord is still at about a tenth of its starting level when the buffer ends, so a longer
    // fade of 0.1 s closes it.
    return finish(std::move(clip), 0.1);
}

Clip gameOver() {
    // Slow chromatic descent that sags at the end.
    Clip clip =
        phrase("game_over", 2.9,
               {{0.0, 0.32, 67}, {0.4, 0.32, 66}, {0.8, 0.32, 65}, {1.2, 1.2, 64}}, 0.5, 0.2, -0.6);
    // The last note lets go at 2.4 s and is still faintly ringing at 2.9 s; the 0.3 s fade covers
    // that tail.
    return finish(std::move(clip), 0.3);
}

Clip birth() {
    // A low whoomp, a rising swoosh and a pentatonic sparkle climbing above it.
    const double steps[] = {0, 2, 4, 7, 9};
    Noise noise(22);
    LowPass swooshLow;
    HighPass swooshHigh;
    Phase whoomp;
    const double length = 1.2;
    Clip clip = render("birth", length, [&](double t) {
        const float low = sine(whoomp.step(glide(50, 110, t, 0.4))) * decay(t, 0.25);
        // The high-pass holds its place while the low-pass opens from 500 to 6000 Hz, so the
        // swoosh widens upwards as it swells.
        const float air = swooshLow.process(swooshHigh.process(noise.next(), 400, kRate),
                                            glide(500, 6000, t, 0.9), kRate);
        const float swell = static_cast<float>(std::sin(kPi * t / length));
        return 0.8f * low + 0.9f * air * swell;
    });
    for (int k = 0; k < 16; ++k) {
        const double start = 0.1 + k * 0.055;
        // Walks the five scale steps and moves up an octave after each round: k = 7 gives 72 + 4 +
        // 12 = 88, and the last, k = 15, gives 108.
        const double midi = 72 + steps[k % 5] + 12 * (k / 5);
        Phase p;
        for (std::size_t i = samplesFor(start, kRate); i < clip.samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate - start;
            // After 0.4 s, more than four time constants, the tone is near 1 percent and can stop.
            // The last sparkle starts at 0.925 s, so the end of the clip cuts it first and the
            // 0.15 s fade smooths that.
            if (t > 0.4) break;
            clip.samples[i] += 0.18f * sine(p.step(midiToHz(midi))) *
                               std::min(1.0f, static_cast<float>(t / 0.003)) * decay(t, 0.09);
        }
    }
    return finish(std::move(clip), 0.15);
}

Clip boxBreak() {
    // Several splintering cracks close together, a thud, then small debris ticks.
    Noise noise(23), timing(24);
    Clip clip{"box_break", kRate, Buffer(samplesFor(0.75, kRate))};
    // Bursts add onto each other, with new filters every time but one shared noise stream. A burst
    // stops after eight time constants, at about 0.03 percent of its level, so its length follows
    // from `tau`.
    auto addBurst = [&](double start, double tau, double lowCut, double highCut, float gain) {
        LowPass lp;
        HighPass hp;
        for (std::size_t i = samplesFor(start, kRate); i < clip.samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate - start;
            if (t > tau * 8) break;
            clip.samples[i] += gain *
                               lp.process(hp.process(noise.next(), lowCut, kRate), highCut, kRate) *
                               decay(t, tau);
        }
    };
    addBurst(0.0, 0.03, 500, 4000, 2.0f);
    // Start times come from a separate generator, so changing the length of a burst does not move
    // the ones after it. For draws between 0 and 1 the cracks begin from 0.02 to 0.14 s and the
    // debris ticks from 0.15 to 0.65 s.
    for (int k = 0; k < 4; ++k) addBurst(0.02 + 0.12 * timing.unit(), 0.02, 800, 5000, 1.3f);
    for (int k = 0; k < 9; ++k) addBurst(0.15 + 0.5 * timing.unit(), 0.006, 2000, 7000, 0.6f);
    Phase thud;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        clip.samples[i] += 0.9f * sine(thud.step(glide(140, 70, t, 0.08))) * decay(t, 0.06);
    }
    return finish(std::move(clip), 0.05);
}

// Most of the sound is over within 20 ms. The fade-out is half the usual length to suit so short a
// clip.
Clip click() {
    Phase tone;
    Noise noise(25);
    return finish(render("click", 0.05,
                         [&](double t) {
                             return sine(tone.step(1800)) * decay(t, 0.008) +
                                    0.3f * noise.next() * decay(t, 0.002);
                         }),
                  0.005);
}

Clip boxHit() {
    // A hollow wooden knock: a low resonant body under a short crack.
    Phase body, overtone;
    Noise noise(26);
    LowPass crackFilter;
    return finish(render("box_hit", 0.18, [&](double t) {
        // The constants set the order in which the layers vanish: crack 6 ms, overtone 18 ms, body
        // 30 ms, leaving the low knock last.
        const float knock = sine(body.step(glide(210, 150, t, 0.05))) * decay(t, 0.03);
        const float ring = sine(overtone.step(560)) * decay(t, 0.018);
        const float crack = crackFilter.process(noise.next(), 3500, kRate) * decay(t, 0.006);
        return 0.9f * knock + 0.35f * ring + 0.8f * crack;
    }));
}

Clip enemyDown() {
    // An armoured body powering down: a falling electric whine, a crunch and a heavy thud.
    Phase whine, hum, thud;
    Noise noise(27);
    LowPass crunchFilter;
    return finish(render("enemy_down", 0.6, [&](double t) {
        // The steady 60 Hz hum stays put under the falling whine, and both share one decay.
        const float fall =
            (0.6f * saw(whine.step(glide(900, 80, t, 0.45))) + 0.4f * square(hum.step(60), 0.5)) *
            decay(t, 0.18);
        const float crunch = crunchFilter.process(noise.next(), 1800, kRate) * decay(t, 0.05);
        // The thud lands 0.12 s in, after the crunch. Both its glide and its decay count from that
        // moment, so moving it means changing all three numbers.
        const float drop =
            t > 0.12 ? sine(thud.step(glide(90, 40, t - 0.12, 0.1))) * decay(t - 0.12, 0.08) : 0.0f;
        return 0.45f * fall + 0.9f * crunch + 1.0f * drop;
    }));
}

Clip playerHurt() {
    // A sharp electric jolt with a dull body blow: unmistakably "you were hit".
    Phase buzz, blow;
    Noise noise(28);
    HighPass zapFilter;
    return finish(render("player_hurt", 0.3, [&](double t) {
        // The pitch wobbles by 40 Hz either way, 35 times a second, which makes the falling buzz
        // rough. Even at the bottom of the glide, 180 - 40 leaves 140 Hz, so the phase keeps
        // moving forward.
        const float zap =
            square(buzz.step(glide(420, 180, t, 0.2) + 40 * std::sin(kTwoPi * 35 * t)), 0.4) *
            decay(t, 0.07);
        const float hit = sine(blow.step(glide(130, 55, t, 0.1))) * decay(t, 0.06);
        const float sting = zapFilter.process(noise.next(), 2000, kRate) * decay(t, 0.02);
        return 0.4f * zap + 0.9f * hit + 0.5f * sting;
    }));
}

Clip lowHp() {
    // A heartbeat: two soft low thumps, the second quieter, and a faint high tick over them
    // so phone speakers (which lose the lows) still carry it.
    Phase beat1, beat2, tick;
    return finish(render("low_hp", 0.55, [&](double t) {
        const float first = sine(beat1.step(glide(75, 50, t, 0.1))) * decay(t, 0.05);
        float second = 0.0f;
        if (t > 0.22)
            second = 0.7f * sine(beat2.step(glide(70, 48, t - 0.22, 0.1))) * decay(t - 0.22, 0.05);
        // One oscillator runs through the whole clip and its envelope is struck again at 0.22 s,
        // in time with the second thump. By then the first decay is practically zero.
        const float high = 0.25f * sine(tick.step(1320)) *
                           (decay(t, 0.015) + (t > 0.22 ? decay(t - 0.22, 0.015) : 0.0f));
        return first + second + high;
    }));
}

// The second chime, seven semitones up, starts at 0.09 s while the first is still releasing, so
// the two overlap slightly.
Clip shieldReady() {
    // Two bright rising chimes: the shield can go up again.
    Clip clip = phrase("shield_ready", 0.6, {{0.0, 0.07, 84}, {0.09, 0.2, 91}}, 0.5, 0.08, 0.0);
    return finish(std::move(clip), 0.1, 0.6f);
}
}  // namespace

// The clip functions share no state, so this order sets just the order of the returned list. A new
// effect has to be pushed here to reach the caller.
std::vector<Clip> makeSoundEffects() {
    std::vector<Clip> clips;
    clips.push_back(playerShot());
    clips.push_back(enemyShot());
    clips.push_back(bulletHit());
    clips.push_back(enemyHit());
    clips.push_back(explosion());
    clips.push_back(footstep());
    clips.push_back(enemyFootstep());
    clips.push_back(shieldUp());
    clips.push_back(shieldDown());
    clips.push_back(gateOpen());
    clips.push_back(energyBall());
    clips.push_back(warning());
    clips.push_back(stageEnd());
    clips.push_back(gameOver());
    clips.push_back(birth());
    clips.push_back(boxBreak());
    clips.push_back(click());
    clips.push_back(boxHit());
    clips.push_back(enemyDown());
    clips.push_back(playerHurt());
    clips.push_back(lowHp());
    clips.push_back(shieldReady());
    return clips;
}

}  // namespace sfxgen
