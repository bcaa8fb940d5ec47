#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/background_jobs.h"
#include "platform/core/log.h"

namespace velmora {

// A clip's decoded samples, made by a background job for long clips; read once it is done.
struct SdlDecodedClip {
    std::atomic<bool> done{false};
    Mix_Chunk* chunk = nullptr;  // null when decoding failed (error says why)
    std::string error;
    bool reported = false;
    ~SdlDecodedClip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Where a channel is in its clip, shared with the mixer thread. The mixer plays every chunk
// looped; this track decides where a voice ends, so looping can be switched either way while
// the voice sounds and a voice ends on the exact sample its clip does.
struct SdlChannelTrack {
    std::atomic<uint64_t> mixedBytes{0};
    std::atomic<uint64_t> clipBytes{0};
    std::atomic<bool> loop{false};
    std::atomic<bool> ended{true};
};

namespace {

// The clips' own rate: no resampling, so loops join without a tick.
constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_BUFFER_FRAMES = 1024;
// The mixer runs signed 16-bit samples, whose silence is zero.
constexpr uint16_t OUTPUT_FORMAT = AUDIO_S16SYS;

bool deviceOpen = false;

// On the mixer thread, for each piece of the channel's clip it takes: counts the bytes and,
// when a voice that does not loop reaches the end of its pass, silences what follows.
void SDLCALL TrackChannel(int, void* stream, int length, void* data) {
    auto& track = *static_cast<SdlChannelTrack*>(data);
    auto* samples = static_cast<uint8_t*>(stream);
    if (track.ended.load()) {
        std::memset(samples, 0, size_t(length));
        return;
    }
    uint64_t mixed = track.mixedBytes.load();
    uint64_t clipBytes = track.clipBytes.load();
    uint64_t leftInPass = clipBytes - mixed % clipBytes;
    if (!track.loop.load() && uint64_t(length) >= leftInPass) {
        std::memset(samples + leftInPass, 0, size_t(length - leftInPass));
        track.ended.store(true);
    }
    track.mixedBytes.store(mixed + uint64_t(length));
}

// The mixer marks a channel paused with the clock's milliseconds, so a pause in a millisecond
// that reads 0 (just after the audio starts) would be lost; it is asked again a moment later.
void PauseChannel(int channel) {
    Mix_Pause(channel);
    while (Mix_Playing(channel) && !Mix_Paused(channel)) {
        SDL_Delay(1);
        Mix_Pause(channel);
    }
}

int MixVolume(float volume) { return int(std::lround(volume * MIX_MAX_VOLUME)); }

// Effects are WAV files and wanted at once; a compressed music track takes tens of
// milliseconds to decode, so it is decoded on a background job.
constexpr size_t BACKGROUND_DECODE_BYTES = size_t(64) << 10;

bool DecodesInBackground(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= BACKGROUND_DECODE_BYTES && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

void Decode(const std::vector<uint8_t>& bytes, SdlDecodedClip& decoded) {
    decoded.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!decoded.chunk) {
        decoded.error = std::string("cannot decode: ") + Mix_GetError();
    } else if (decoded.chunk->alen == 0) {
        // The mixer would spin for ever on an empty looped chunk.
        Mix_FreeChunk(decoded.chunk);
        decoded.chunk = nullptr;
        decoded.error = "the clip holds no sound";
    }
    decoded.done.store(true);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::string& contentRoot,
                                                     std::string& error) {
    if (deviceOpen) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // A codec that cannot be loaded shows later, as an error from the clip that needs it.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    if (Mix_OpenAudio(OUTPUT_RATE, OUTPUT_FORMAT, OUTPUT_CHANNELS, OUTPUT_BUFFER_FRAMES) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    deviceOpen = true;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(contentRoot));
}

SdlAudioDevice::SdlAudioDevice(const std::string& contentRoot)
    : ChannelDevice(contentRoot),
      tracks(std::make_unique<SdlChannelTrack[]>(CHANNEL_COUNT)),
      waiting(CHANNEL_COUNT) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    // A decode still running writes into its clip; the mixer must be open until it is done.
    SharedBackgroundJobs().WaitIdle();
    chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

std::string SdlAudioDevice::Describe() const {
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string(driver ? driver : "?") + ", " + std::to_string(rate) + " Hz, " +
           std::to_string(channels) + " speakers, " + std::to_string(CHANNEL_COUNT) + " voices";
}

bool SdlAudioDevice::DecodeClip(ClipId clip, const std::vector<uint8_t>& bytes,
                                std::string& error) {
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "the file is too large to play";
        return false;
    }
    auto decoded = std::make_shared<SdlDecodedClip>();
    if (chunks.size() < clip.value) chunks.resize(clip.value);
    chunks[clip.value - 1] = decoded;
    if (DecodesInBackground(bytes)) {
        // Where jobs run inline, this has decoded by the time Post returns.
        SharedBackgroundJobs().Post([decoded, copy = bytes] { Decode(copy, *decoded); });
        return true;
    }
    Decode(bytes, *decoded);
    error = decoded->error;
    return decoded->chunk != nullptr;
}

Mix_Chunk* SdlAudioDevice::ReadyChunk(ClipId clip) {
    SdlDecodedClip& decoded = *chunks[clip.value - 1];
    if (!decoded.done.load()) return nullptr;
    if (!decoded.chunk && !decoded.reported) {
        decoded.reported = true;
        Log::Warning("audio", ClipPath(clip) + ": " + decoded.error);
    }
    return decoded.chunk;
}

bool SdlAudioDevice::StartChannel(int channel, ClipId clip, bool loop, float volume, bool held) {
    Mix_Chunk* chunk = ReadyChunk(clip);
    if (chunk) return PlayChunk(channel, chunk, loop, volume, held);
    if (chunks[clip.value - 1]->done.load()) return false;  // it could not be decoded
    // Started once its decoding is done (AdvanceChannels); until then the voice counts as on.
    waiting[channel] = {clip, loop, volume, held};
    tracks[channel].ended.store(false);
    return true;
}

bool SdlAudioDevice::PlayChunk(int channel, Mix_Chunk* chunk, bool loop, float volume, bool held) {
    SdlChannelTrack& track = tracks[channel];
    // The channel is idle here, so the mixer thread does not read the track while it is reset.
    Mix_UnregisterAllEffects(channel);
    track.mixedBytes.store(0);
    track.clipBytes.store(chunk->alen);
    track.loop.store(loop);
    track.ended.store(false);
    Mix_RegisterEffect(channel, TrackChannel, nullptr, &track);
    Mix_Volume(channel, held ? 0 : MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, -1) < 0) {
        Log::Warning("audio", std::string("cannot play a clip: ") + Mix_GetError());
        track.ended.store(true);
        Mix_UnregisterAllEffects(channel);
        return false;
    }
    if (held) {
        PauseChannel(channel);
        Mix_Volume(channel, MixVolume(volume));
    }
    return true;
}

void SdlAudioDevice::HaltChannel(int channel) {
    waiting[channel] = {};
    Mix_HaltChannel(channel);
    tracks[channel].ended.store(true);
}

void SdlAudioDevice::HoldChannel(int channel, bool held) {
    if (waiting[channel].clip) {
        waiting[channel].held = held;
        return;
    }
    if (held) {
        PauseChannel(channel);
    } else {
        Mix_Resume(channel);
    }
}

void SdlAudioDevice::SetChannelVolume(int channel, float volume) {
    waiting[channel].volume = volume;
    Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::SetChannelLoop(int channel, bool loop) {
    waiting[channel].loop = loop;
    tracks[channel].loop.store(loop);
}

bool SdlAudioDevice::ChannelEnded(int channel) const {
    if (waiting[channel].clip) return false;
    return tracks[channel].ended.load() || !Mix_Playing(channel);
}

// Voices whose clip has finished decoding start now.
void SdlAudioDevice::AdvanceChannels(double) {
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        WaitingStart start = waiting[channel];
        if (!start.clip || !chunks[start.clip.value - 1]->done.load()) continue;
        waiting[channel] = {};
        Mix_Chunk* chunk = ReadyChunk(start.clip);
        if (!chunk || !PlayChunk(channel, chunk, start.loop, start.volume, start.held))
            tracks[channel].ended.store(true);
    }
}

}  // namespace velmora
