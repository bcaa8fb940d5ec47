/*
 * Keeps voice ids and pause state over a fixed set of channels, and leaves the sound itself to the
 * backend's virtual calls. LoadClip gives a clip its id, Play puts a voice of it on a free
 * channel, and the later calls on that voice find its slot again through FindChannel. A clip whose
 * file is late gets an id all the same; Advance picks the file up and starts the looping voices
 * that wait for it. Advance also frees channels that ran out, so it has to be called regularly.
 */
#include "platform/audio/channel_device.h"

#include <algorithm>

#include "platform/audio/clip_file.h"
#include "platform/core/log.h"

namespace velmora {

ChannelDevice::ChannelDevice(std::filesystem::path contentRoot)
    : root(std::move(contentRoot)), lateFiles(root) {}

ClipResult ChannelDevice::LoadClip(const std::string& path) {
    if (auto known = clipsByPath.find(path); known != clipsByPath.end()) return {known->second, {}};
    // The id is one past the current count, so the third clip gets id 3 and sits at clips[2]. A
    // failed Prepare returns before the push, which leaves the list as it was and the same id for
    // the next load.
    ClipId clip{uint32_t(clips.size() + 1)};
    Clip entry{path};
    if (lateFiles.Awaited(path)) {
        entry.awaited = true;
        ++awaitedClips;
    } else if (std::string error = Prepare(clip, path, entry.header); !error.empty()) {
        return {{}, error};
    }
    clips.push_back(entry);
    clipsByPath[path] = clip;
    return {clip, {}};
}

// The header is assigned only after decoding succeeds, so a clip that fails keeps its default
// header and a length of 0.
std::string ChannelDevice::Prepare(ClipId clip, const std::string& path, ClipHeader& header) {
    ClipFile file = ReadClipFile(root, path);
    if (!file.Ok()) return file.error;
    ClipHeaderResult read = ReadClipHeader(file.bytes);
    if (!read.Ok()) return file.fullPath + ": " + read.error;
    std::string problem;
    if (!DecodeClip(clip, file.bytes, problem)) return file.fullPath + ": " + problem;
    header = read.header;
    return {};
}

// The id must be that of a listed clip; there is no range check here, unlike in ClipLength.
const ClipHeader& ChannelDevice::Header(ClipId clip) const { return clips[clip.value - 1].header; }

double ChannelDevice::ClipLength(ClipId clip) const {
    if (!clip || clip.value > clips.size()) return 0;
    return Header(clip).Seconds();
}

std::string ChannelDevice::ClipPath(ClipId clip) const {
    if (!clip || clip.value > clips.size()) return {};
    return clips[clip.value - 1].path;
}

VoiceId ChannelDevice::Play(ClipId clip, bool loop, float volume) {
    if (!clip || clip.value > clips.size()) return {};
    const Clip& entry = clips[clip.value - 1];
    // A voice that plays once is refused while its file is awaited; a looping one goes on to take
    // a channel and wait.
    if (entry.unplayable || (entry.awaited && !loop)) return {};
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("audio", "all " + std::to_string(CHANNEL_COUNT) + " channels are busy; " +
                                  ClipPath(clip) + " is not played");
        return {};
    }
    volume = ClampVolume(volume);
    // An awaited clip has nothing decoded yet, so the backend is left alone until StartWaiting. A
    // voice begun during PauseAll starts held.
    if (!entry.awaited && !StartChannel(channel, clip, loop, volume, allPaused)) return {};
    // The voice's own paused flag stays false even under PauseAll, so that ResumeAll lets it
    // sound. Ids only rise, so an old id cannot match a later voice on the same channel.
    slots[channel] = {VoiceId{nextVoice++}, clip, volume, loop, false, entry.awaited};
    return slots[channel].voice;
}

// A voice that has run out counts as gone at once, even before Advance or FreeChannel clears its
// slot.
int ChannelDevice::FindChannel(VoiceId voice) const {
    if (!voice) return -1;
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        if (slots[channel].voice == voice) return Ended(channel) ? -1 : channel;
    }
    return -1;
}

// A waiting voice has not been started, so the backend may report its channel as ended; without
// the first test the voice would be released before its file came.
bool ChannelDevice::Ended(int channel) const {
    return !slots[channel].waiting && ChannelEnded(channel);
}

// Channels whose sound ran out are given back before a new voice looks for one.
int ChannelDevice::FreeChannel() {
    int found = -1;
    // Counting down leaves the lowest free channel in found: with 2 and 5 free it holds 5, then 2.
    // The loop runs to the end so that every finished channel is released.
    for (int channel = CHANNEL_COUNT - 1; channel >= 0; --channel) {
        if (slots[channel].voice && Ended(channel)) Release(channel);
        if (!slots[channel].voice) found = channel;
    }
    return found;
}

void ChannelDevice::Release(int channel) {
    HaltChannel(channel);
    slots[channel] = {};
}

void ChannelDevice::Stop(VoiceId voice) {
    if (int channel = FindChannel(voice); channel >= 0) Release(channel);
}

void ChannelDevice::Pause(VoiceId voice) {
    int channel = FindChannel(voice);
    if (channel < 0 || slots[channel].paused) return;
    slots[channel].paused = true;
    // Under PauseAll the channel is already held, and a waiting voice has no sound to hold, so the
    // flag alone is enough.
    if (!allPaused && !slots[channel].waiting) HoldChannel(channel, true);
}

void ChannelDevice::Resume(VoiceId voice) {
    int channel = FindChannel(voice);
    if (channel < 0 || !slots[channel].paused) return;
    slots[channel].paused = false;
    // Under PauseAll the voice stays held; with its flag cleared, ResumeAll will release it.
    if (!allPaused && !slots[channel].waiting) HoldChannel(channel, false);
}

void ChannelDevice::SetVolume(VoiceId voice, float volume) {
    if (int channel = FindChannel(voice); channel >= 0) {
        // The slot keeps the value even for a waiting voice, because StartWaiting passes it to the
        // backend later.
        slots[channel].volume = ClampVolume(volume);
        if (!slots[channel].waiting) SetChannelVolume(channel, slots[channel].volume);
    }
}

void ChannelDevice::SetLoop(VoiceId voice, bool loop) {
    if (int channel = FindChannel(voice); channel >= 0) {
        slots[channel].loop = loop;
        if (!slots[channel].waiting) SetChannelLoop(channel, loop);
    }
}

bool ChannelDevice::IsPlaying(VoiceId voice) const {
    int channel = FindChannel(voice);
    return channel >= 0 && !slots[channel].paused;
}

bool ChannelDevice::IsPaused(VoiceId voice) const {
    int channel = FindChannel(voice);
    return channel >= 0 && slots[channel].paused;
}

std::vector<VoiceInfo> ChannelDevice::Voices() const {
    std::vector<VoiceInfo> voices;
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        if (slots[channel].voice && !Ended(channel)) voices.push_back(slots[channel]);
    }
    // Ids rise with each voice, so this is the order in which the voices were started, whatever
    // channels they got.
    std::sort(voices.begin(), voices.end(),
              [](const VoiceInfo& a, const VoiceInfo& b) { return a.voice.value < b.voice.value; });
    return voices;
}

void ChannelDevice::StopAll() {
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        if (slots[channel].voice) Release(channel);
    }
}

void ChannelDevice::PauseAll() {
    if (allPaused) return;
    allPaused = true;
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        const Slot& slot = slots[channel];
        if (slot.voice && !slot.paused && !slot.waiting) HoldChannel(channel, true);
    }
}

void ChannelDevice::ResumeAll() {
    if (!allPaused) return;
    allPaused = false;
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        const Slot& slot = slots[channel];
        // Voices paused one by one stay held until their own Resume.
        if (slot.voice && !slot.paused && !slot.waiting) HoldChannel(channel, false);
    }
}

void ChannelDevice::Advance(double seconds) {
    // Arrivals come first, so a voice started here already takes part in this step's
    // AdvanceChannels.
    if (awaitedClips > 0) TakeArrivals();
    AdvanceChannels(seconds);
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        if (slots[channel].voice && Ended(channel)) Release(channel);
    }
}

// A late file is written whole before the game next looks (the page unpacks its download
// between frames), so a file that is there can be read at once.
void ChannelDevice::TakeArrivals() {
    for (size_t i = 0; i < clips.size(); ++i) {
        Clip& entry = clips[i];
        if (!entry.awaited || lateFiles.Awaited(entry.path)) continue;
        entry.awaited = false;
        --awaitedClips;
        ClipId clip{uint32_t(i + 1)};
        if (std::string error = Prepare(clip, entry.path, entry.header); !error.empty()) {
            entry.unplayable = true;
            Log::Warning("audio", error);
        }
        // Called for an unplayable clip too, since its waiting voices must give their channels
        // back.
        StartWaiting(clip);
    }
}

void ChannelDevice::StartWaiting(ClipId clip) {
    const Clip& entry = clips[clip.value - 1];
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        Slot& slot = slots[channel];
        if (!slot.waiting || slot.clip != clip) continue;
        slot.waiting = false;
        bool held = allPaused || slot.paused;
        if (entry.unplayable || !StartChannel(channel, clip, slot.loop, slot.volume, held))
            slot = {};
    }
}

}  // namespace velmora
