/*
 * Mixes clips, whole or cut into sections, into stereo blocks. A play is checked, given gains and
 * matched to a slot by chooseVoice. Each Voice holds the playback state, and the VoiceSlot of the
 * same index holds what that choice compares, with a busy flag that decides whether the voice
 * sounds. Listener and bus changes only set targets; the next render ramps to them while it sums
 * the busy voices, then applies the bus gain and the limiter. Voices keep pointers to the clip and
 * its parts, so a clip must stay alive and unchanged until its voices have ended or stopClip has
 * run.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sb::audio {

void countPlay(AudioDeviceStats& stats, PlayOutcome outcome) {
    switch (outcome) {
        case PlayOutcome::StartedByStealing:
            ++stats.voicesStolen;
            [[fallthrough]];
        case PlayOutcome::Started:
            ++stats.playsStarted;
            break;
        case PlayOutcome::Dropped:
            ++stats.playsDropped;
            break;
        case PlayOutcome::Refused:
            ++stats.playErrors;
            break;
    }
}

// slots_ takes its size from voices_, which the class declares, and so builds, first. The two must
// keep equal lengths, because one index serves both.
Mixer::Mixer(MixerSettings settings)
    : settings_(settings),
      voices_(static_cast<std::size_t>(std::max(settings.voices, 1))),
      slots_(voices_.size()),
      limiter_(settings.sampleRate, settings.limiter) {
}

StereoGains Mixer::gainsFor(const Voice& voice) const {
    StereoGains g{voice.gain, voice.gain};
    // Without a position, or while no listener is set, the sound plays centred at its plain gain.
    if (voice.position3 && listener_) {
        const StereoGains s =
            spatialGains(*listener_, *voice.position3, voice.minDistance, voice.rolloff);
        g.left *= s.left;
        g.right *= s.right;
    }
    return g;
}

namespace {

bool playable(const AudioClip& clip) {
    return !clip.samples.empty() && (clip.channels == 1 || clip.channels == 2) &&
           clip.sampleRate > 0 && clip.frameCount() > 0;
}

// A sectioned clip plays when every part it names has the clip's rate and channels.
bool playableSections(const AudioClip& clip) {
    const ClipSections& sections = *clip.sections;
    if (sections.order.empty() || clip.sampleRate <= 0) return false;
    for (std::size_t part : sections.order)
        if (part >= sections.parts.size()) return false;
    // Parts that the order leaves out are checked too, so a single bad one refuses the clip. Equal
    // rates and channels let a voice keep one step and one sample layout across its sections.
    for (const AudioClip& part : sections.parts)
        if (!playable(part) || part.channels != clip.channels || part.sampleRate != clip.sampleRate)
            return false;
    return true;
}

}  // namespace

const AudioClip* Mixer::followingPart(const Voice& voice) {
    if (!voice.clip->sections) return nullptr;
    const ClipSections& sections = *voice.clip->sections;
    const std::size_t next = voice.section + 1;
    // playableSections checked the order's indices before the voice started, so only the end of
    // the order needs a test here.
    return next < sections.order.size() ? &sections.parts[sections.order[next]] : nullptr;
}

bool Mixer::enterNextSection(Voice& voice) {
    const AudioClip* next = followingPart(voice);
    if (!next) return false;
    // Subtracting the old part's length, rather than restarting at 0, keeps the fraction: position
    // 1000.5 in a part of 1000 frames becomes 0.5 in the next. This must come before part changes.
    voice.position -= static_cast<double>(voice.part->frameCount());
    voice.part = next;
    ++voice.section;
    return true;
}

PlayOutcome Mixer::play(const AudioClip& clip, const PlayRequest& request, float master) {
    if (clip.sections ? !playableSections(clip) : !playable(clip)) return PlayOutcome::Refused;
    Voice voice;
    voice.clip = &clip;
    voice.part = clip.sections ? &clip.sections->parts[clip.sections->order.front()] : &clip;
    // A 22050 Hz clip in a 44100 Hz mix advances 0.5 clip frames per output frame.
    voice.step = static_cast<double>(clip.sampleRate) / settings_.sampleRate;
    voice.gain = gainForScale(request.volumeScale, master);
    voice.position3 = request.position;
    voice.minDistance = request.minDistance;
    voice.rolloff = request.rolloff;
    voice.bus = request.bus;
    voice.target = gainsFor(voice);
    // Starting with heard equal to target gives the first block no fade-in from zero, so the
    // attack of a shot is kept.
    voice.heard = voice.target;

    VoiceCandidate candidate;
    candidate.clip = &clip;
    candidate.priority = std::clamp(request.priority, kPriorityLowest, kPriorityHighest);
    // The bus volume is not part of loudness: voices compete by their own gain, however low their
    // bus is set.
    candidate.loudness = std::max(voice.target.left, voice.target.right);
    candidate.clipVoiceLimit =
        request.clipVoiceLimit > 0 ? request.clipVoiceLimit : settings_.defaultClipVoiceLimit;
    const VoiceChoice choice = chooseVoice(slots_, candidate);
    // Nothing has been changed up to here, so a dropped play leaves the sounding voices alone and
    // uses up no start number.
    if (choice.slot < 0) return PlayOutcome::Dropped;

    const auto index = static_cast<std::size_t>(choice.slot);
    voices_[index] = voice;
    slots_[index] = {true, &clip, candidate.priority, candidate.loudness, started_++};
    return choice.steals ? PlayOutcome::StartedByStealing : PlayOutcome::Started;
}

void Mixer::setListener(const std::optional<ListenerPose>& listener) {
    listener_ = listener;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!slots_[i].busy) continue;
        // heard stays as it is, so mixVoice can ramp from it. The slot's loudness is renewed as
        // well, so later plays are compared with what the voice sounds like from the new pose.
        voices_[i].target = gainsFor(voices_[i]);
        slots_[i].loudness = std::max(voices_[i].target.left, voices_[i].target.right);
    }
}

void Mixer::setBusVolume(AudioBus bus, float volume) {
    busVolumes_[busIndex(bus)] = clampMasterVolume(volume);
}

void Mixer::stopAll() {
    // Clearing the flag is enough: the stale Voice is skipped everywhere and overwritten by the
    // next play that takes its slot.
    for (VoiceSlot& slot : slots_) slot.busy = false;
}

void Mixer::stopClip(const AudioClip& clip) {
    for (VoiceSlot& slot : slots_)
        if (slot.clip == &clip) slot.busy = false;
}

int Mixer::busyVoices() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const VoiceSlot& s) { return s.busy; }));
}

void Mixer::mixVoice(Voice& voice, VoiceSlot& slot, float* out, int frames) {
    const bool stereo = voice.clip->channels == 2;
    const int16_t* samples = voice.part->samples.data();
    std::size_t partFrames = voice.part->frameCount();
    // Where the frame after a part's last comes from: the next section's first, so a sectioned
    // clip interpolates across its cuts as if it were one run of samples.
    const AudioClip* following = followingPart(voice);
    constexpr float kScale = 1.0f / 32768.0f;
    // Gains move linearly across the block, so a turning listener or a moving volume slider
    // does not click.
    const std::size_t bus = busIndex(voice.bus);
    // The ramp's ends combine voice and bus gain: a voice steady at 0.5 whose bus goes from 1 to
    // 0.5 moves from 0.5 to 0.25.
    const StereoGains from{voice.heard.left * busHeard_[bus], voice.heard.right * busHeard_[bus]};
    const StereoGains to{voice.target.left * busVolumes_[bus],
                         voice.target.right * busVolumes_[bus]};
    const float inv = 1.0f / static_cast<float>(frames);
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        auto index = static_cast<std::size_t>(voice.position);
        // A loop, not a single step, because a large step or a very short part can carry the
        // position past more than one section.
        while (index >= partFrames) {
            if (!enterNextSection(voice)) {
                ended = true;
                break;
            }
            samples = voice.part->samples.data();
            partFrames = voice.part->frameCount();
            following = followingPart(voice);
            index = static_cast<std::size_t>(voice.position);
        }
        if (ended) {
            // Frames already added stay in the block. A clip that ends exactly with a block keeps
            // its slot busy until the next render finds the end.
            slot.busy = false;
            break;
        }
        const float frac = static_cast<float>(voice.position - static_cast<double>(index));
        const int16_t* nextSamples = samples;
        std::size_t next = index + 1;
        // At a part's last frame the neighbour is the next part's first frame or, at the clip's
        // end, the same frame again, so nothing is read beyond the samples.
        if (next >= partFrames) {
            if (following) {
                nextSamples = following->samples.data();
                next = 0;
            } else {
                next = partFrames - 1;
            }
        }
        float left, right;
        if (stereo) {
            left = samples[2 * index] + frac * (nextSamples[2 * next] - samples[2 * index]);
            right = samples[2 * index + 1] +
                    frac * (nextSamples[2 * next + 1] - samples[2 * index + 1]);
        } else {
            left = right = samples[index] + frac * (nextSamples[next] - samples[index]);
        }
        // Counting from i + 1 makes the last frame land on the target: 4 frames give 0.25, 0.5,
        // 0.75 and 1. The next block then continues from there without a jump.
        const float t = static_cast<float>(i + 1) * inv;
        out[2 * i] += left * kScale * (from.left + t * (to.left - from.left));
        out[2 * i + 1] += right * kScale * (from.right + t * (to.right - from.right));
        voice.position += voice.step;
    }
    voice.heard = voice.target;
}

void Mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    // Returning here also keeps busHeard_ and the limiter's delay line as they were, so a volume
    // changed during a pause is ramped in after it.
    if (paused_) return;
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (slots_[i].busy) mixVoice(voices_[i], slots_[i], out, frames);
    // Only after the loop, since every voice of a bus must ramp from the same old volume.
    busHeard_ = busVolumes_;
    const float bus = settings_.busGain;
    for (int i = 0; i < 2 * frames; ++i) out[i] *= bus;
    limiter_.process(out, frames);
}

void Mixer::renderS16(int16_t* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    scratch_.resize(2 * static_cast<std::size_t>(frames));
    render(scratch_.data(), frames);
    auto toS16 = [](float v) {
        // Clamping first keeps the result within -32767..32767, so the cast cannot overflow.
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    for (int i = 0; i < frames; ++i) {
        const float left = scratch_[2 * static_cast<std::size_t>(i)];
        const float right = scratch_[2 * static_cast<std::size_t>(i) + 1];
        int16_t* frame = out + static_cast<std::size_t>(i) * static_cast<std::size_t>(channels);
        if (channels == 1) {
            frame[0] = toS16(0.5f * (left + right));
            continue;
        }
        frame[0] = toS16(left);
        frame[1] = toS16(right);
        for (int c = 2; c < channels; ++c) frame[c] = 0;
    }
}

}  // namespace sb::audio
