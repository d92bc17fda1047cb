#include "Music.h"

#include <algorithm>
#include <iterator>

#include "Sequencer.h"

namespace sfxgen {
namespace {

// About -3.4 dBFS: music sits under the effects anyway, and the low-rate Vorbis coding of its
// square waves overshoots the peak by up to 2.5 dB.
constexpr float kMusicPeak = 0.68f;

// In-game theme: 140 BPM in A minor, 40 bars (about 69 s). Intro, theme, lift, theme with
// harmony, a breakdown, the lift again; the last bar lands on E so it turns back into the
// intro's A minor. Rendered as a loop (notes ringing past the end wrap to the start) and cut
// into its sections at the bar lines below, so any section may follow any other: each ends on
// G or E and each begins on Am, F or Dm.
constexpr int kBattleSectionBars[] = {0, 4, 12, 20, 28, 32, 40};
const char* const kBattleSections[] = {"bgm_intro",  "bgm_verse", "bgm_lift",
                                       "bgm_verse2", "bgm_break", "bgm_lift2"};

Clip battleTheme() {
    const int bars = 40;
    Sequencer song(kMusicRate, 140, bars, true);
    Sequencer lead(kMusicRate, 140, bars, true);

    const std::string verse = "Am F C G Am F C G";
    const std::string lift = "F G Em Am F G C E";
    const std::string breakdown = "Dm Em F G";
    const std::string themeA =
        "E5 - E5 D5 C5 - D5 E5  F5 - E5 - C5 - A4 -  G4 - C5 - E5 - G5 -  F5 - E5 - D5 - - . "
        "E5 - E5 D5 C5 - D5 E5  F5 - A5 - G5 - F5 -  E5 - G5 - C6 - B5 A5  B5 - - - D5 - - .";
    const std::string themeB =
        "A5 - - G5 F5 - E5 -  D5 - - E5 F5 - G5 -  E5 - - D5 B4 - G4 -  A4 - C5 - E5 - A5 - "
        "A5 - - G5 F5 - A5 -  B5 - - A5 G5 - B5 -  C6 - B5 - G5 - E5 -  G#5 - - - B5 - - .";
    const std::string calm =
        "D5 - - - - - - -  E5 - - - - - - -  F5 - - - A5 - - -  B5 - - - - - - .";

    // Harmony: bass everywhere, arpeggios in the intro and the lifts, pads under the theme.
    song.chords(0, "Am F C G", Instrument::Bass, 0.55f);
    song.chords(0, "Am F C G", Instrument::Arp, 0.12f);
    song.chords(4, verse, Instrument::Bass, 0.55f);
    song.chords(4, verse, Instrument::Pad, 0.10f);
    song.chords(12, lift, Instrument::Bass, 0.55f);
    song.chords(12, lift, Instrument::Arp, 0.12f);
    song.chords(20, verse, Instrument::Bass, 0.55f);
    song.chords(20, verse, Instrument::Pad, 0.10f);
    song.chords(20, verse, Instrument::Arp, 0.07f);
    song.chords(28, breakdown, Instrument::Pad, 0.16f);
    song.chords(30, "F G", Instrument::Bass, 0.4f);
    song.chords(32, lift, Instrument::Bass, 0.55f);
    song.chords(32, lift, Instrument::Arp, 0.12f);
    song.chords(32, lift, Instrument::Pad, 0.08f);

    lead.melody(4, 8, themeA, Instrument::Lead, 0.32f);
    lead.melody(12, 8, themeB, Instrument::Lead, 0.32f);
    lead.melody(20, 8, themeA, Instrument::Lead, 0.30f);
    lead.melody(20, 8, themeA, Instrument::SoftLead, 0.16f, -12);  // octave-down double
    lead.melody(28, 8, calm, Instrument::SoftLead, 0.30f);
    lead.melody(32, 8, themeB, Instrument::Lead, 0.30f);
    lead.melody(32, 8, themeB, Instrument::SoftLead, 0.14f, 12);
    lead.echo(3 * song.stepSeconds(8), 0.3f, 2);  // dotted-quarter echo
    song.mix(lead, 1.0f);

    const std::string four = "x...x...x...x...";
    const std::string backbeat = "....x.......x...";
    const std::string offHats = "o.x.o.x.o.x.o.x.";
    const std::string fill = "....x...x.x.xxxx";
    song.drums(0, 3, four, "", offHats, 0.8f);
    song.drums(3, 1, four, "........x.x.xxxx", offHats, 0.8f);
    for (int section : {4, 12, 20, 32}) {
        song.drums(section, 7, four, backbeat, offHats, 0.8f);
        song.drums(section + 7, 1, four, fill, offHats, 0.8f);
        song.crash(section * song.barSeconds(), 0.25f);
    }
    song.drums(28, 3, "x.........x.....", "........x.......", "..o...o...o...o.", 0.6f);
    song.drums(31, 1, "x...x...x...x...", "..x...x.x.xxxxxx", "o.o.o.o.o.o.o.o.", 0.7f);
    return song.finish("bgm", kMusicPeak);
}

// Title theme: 90 BPM in C major, 12 bars (32 s), a gentle loop of arpeggios and pads with
// a soft melody from bar 5.
Clip titleTheme() {
    const int bars = 12;
    Sequencer song(kMusicRate, 90, bars, true);
    Sequencer lead(kMusicRate, 90, bars, true);
    const std::string progression = "Cmaj7 Am7 Fmaj7 G Cmaj7 Am7 Fmaj7 G Cmaj7 Am7 Fmaj7 Gsus4";
    song.chords(0, progression, Instrument::Pad, 0.14f);
    song.chords(0, progression, Instrument::Arp, 0.09f);
    song.chords(4, "Cmaj7 Am7 Fmaj7 G Cmaj7 Am7 Fmaj7 G", Instrument::Bass, 0.3f);
    lead.melody(4, 8,
                "E5 - - - G5 - B5 -  C6 - - - B5 - G5 -  A5 - - - G5 - E5 -  D5 - - - - - . . "
                "E5 - G5 - C6 - B5 -  A5 - - - E5 - - -  F5 - A5 - C6 - A5 -  G5 - - - - - - .",
                Instrument::SoftLead, 0.35f);
    lead.echo(3 * song.stepSeconds(8), 0.35f, 3);
    song.mix(lead, 1.0f);
    song.drums(4, 8, "x.......x.......", "", "..o...o...o...o.", 0.45f);
    return song.finish("title_theme", kMusicPeak * 0.95f);
}

// Ending: 120 BPM, 6 bars (12 s), a bright C major resolution that closes on a held chord.
// It plays once, so it does not wrap; the last bar rings out.
Clip endingTheme() {
    const int bars = 6;
    Sequencer song(kMusicRate, 120, bars, false);
    song.chords(0, "C F G Am", Instrument::Bass, 0.5f);
    song.chords(0, "C F G Am", Instrument::Pad, 0.14f);
    song.chords(0, "C F G Am", Instrument::Arp, 0.08f);
    // Bar 5 splits F and G, two beats each.
    const double half = song.barSeconds() / 2;
    for (int n : parseChord("F").notes)
        song.note(4 * song.barSeconds(), half * 0.95, n, Instrument::Pad, 0.14f);
    for (int n : parseChord("G").notes)
        song.note(4 * song.barSeconds() + half, half * 0.95, n, Instrument::Pad, 0.14f);
    song.note(4 * song.barSeconds(), half * 0.9, 41, Instrument::Bass, 0.5f);
    song.note(4 * song.barSeconds() + half, half * 0.9, 43, Instrument::Bass, 0.5f);
    // Final chord: held, long release.
    for (int n : {48, 55, 60, 64, 67})
        song.note(5 * song.barSeconds(), 1.2, n, Instrument::Pad, 0.16f);
    song.note(5 * song.barSeconds(), 1.2, 36, Instrument::Bass, 0.5f);
    song.melody(0, 8,
                "G4 - C5 - E5 - G5 -  A5 - - - F5 - A5 -  B5 - - - G5 - D6 -  C6 - - - B5 - A5 - "
                "A5 - G5 - F5 - D5 -  C6 - - - - - - -",
                Instrument::Lead, 0.3f);
    song.drums(0, 4, "x...x...x...x...", "....x.......x...", "o.x.o.x.o.x.o.x.", 0.7f);
    song.drums(4, 1, "x...x...x...x...", "....x...x.x.xxxx", "o.x.o.x.o.x.o.x.", 0.7f);
    song.drums(5, 1, "x...............", "x...............", "", 0.8f);
    song.crash(0.0, 0.25f);
    song.crash(5 * song.barSeconds(), 0.35f);
    Clip clip = song.finish("ending_bgm", kMusicPeak);
    fadeEdges(clip.samples, clip.sampleRate, 0.005, 1.0);
    return clip;
}

}  // namespace

std::vector<Clip> makeMusic() {
    std::vector<Clip> clips;
    clips.push_back(battleTheme());
    clips.push_back(titleTheme());
    clips.push_back(endingTheme());
    // The title's loop keeps its ends almost intact: only a few milliseconds of ramp, against
    // clicks when it starts again.
    fadeEdges(clips[1].samples, clips[1].sampleRate, 0.004, 0.004);
    // The battle's sections follow one another sample for sample: only the intro's start is
    // ramped (it opens the music), none of the cuts.
    const Clip battle = std::move(clips[0]);
    const double bar = 240.0 / 140.0;
    std::vector<Clip> sections;
    for (std::size_t k = 0; k + 1 < std::size(kBattleSectionBars); ++k) {
        const std::size_t from = samplesFor(kBattleSectionBars[k] * bar, battle.sampleRate);
        const std::size_t to = std::min(
            battle.samples.size(), samplesFor(kBattleSectionBars[k + 1] * bar, battle.sampleRate));
        Clip section{kBattleSections[k], battle.sampleRate,
                     Buffer(battle.samples.begin() + static_cast<std::ptrdiff_t>(from),
                            battle.samples.begin() + static_cast<std::ptrdiff_t>(to))};
        if (k == 0) fadeEdges(section.samples, section.sampleRate, 0.004, 0.0);
        sections.push_back(std::move(section));
    }
    clips.erase(clips.begin());
    sections.insert(sections.end(), std::make_move_iterator(clips.begin()),
                    std::make_move_iterator(clips.end()));
    return sections;
}

std::vector<SectionPlan> makeMusicPlans() {
    std::vector<SectionPlan> plans;
    // The battle: the theme once as written, then rounds of its sections in changing orders
    // (each round ends on the second lift, whose last bar leads back to A minor), until the
    // music outlasts the slowest game by a good margin.
    SectionPlan battle{"bgm", {}, {}};
    for (const char* name : kBattleSections) battle.sections.emplace_back(name);
    enum { Intro, Verse, Lift, Verse2, Break, Lift2 };
    const std::vector<std::vector<int>> rounds = {
        {Intro, Verse, Lift, Verse2, Break, Lift2}, {Verse, Lift, Verse2, Lift2},
        {Break, Verse2, Lift, Break, Lift2},        {Intro, Verse2, Verse, Lift, Lift2},
        {Verse, Break, Lift, Verse2, Lift2},        {Break, Intro, Verse, Verse2, Lift, Lift2},
    };
    const double bar = 240.0 / 140.0;
    double seconds = 0.0;
    for (std::size_t round = 0; seconds < kBattleMusicSeconds; ++round) {
        for (int section : rounds[round % rounds.size()]) {
            battle.order.push_back(section);
            seconds += (kBattleSectionBars[section + 1] - kBattleSectionBars[section]) * bar;
        }
    }
    plans.push_back(std::move(battle));
    // The title's loop, over and over, for a player who stays on the title screen.
    SectionPlan title{"title_bgm", {"title_theme"}, {}};
    const double titleLoop = 12 * 240.0 / 90.0;
    for (double at = 0.0; at < kTitleMusicSeconds; at += titleLoop) title.order.push_back(0);
    plans.push_back(std::move(title));
    return plans;
}

}  // namespace sfxgen
