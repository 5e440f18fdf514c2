/*
 * Turns each WAV file into interleaved 16-bit stereo samples up front, then plays by pointing at
 * them. Playing a sound appends a voice, a pointer to its samples with a position, and the audio
 * thread's callback adds the voices together and drops those that have run out. The voice list is
 * shared by both threads, so the calling side touches it only with the device locked.
 */
#include "sdl_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lh {

namespace {
// More sounds at once than this, and the oldest makes way.
constexpr size_t kMaxVoices = 32;
}  // namespace

SdlSound::SdlSound(const std::map<std::string, std::string>& files) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); the game runs silently\n", SDL_GetError());
    } else {
        audioStarted_ = true;
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = 1024;
        want.callback = &SdlSound::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // The final 0 allows no change of format: SDL converts for the hardware itself, so the
        // callback gets exactly the layout the mixer assumes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) std::fprintf(stderr, "sound: no audio device opens (%s); the game runs silently\n", SDL_GetError());
    }
    // Loading happens while the device is still paused and without one too, so loaded() answers
    // the same on a silent machine.
    for (const auto& [name, file] : files) load(name, file);
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
    // Closing the device ends the callback before the voices and samples it reads are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::load(const std::string& name, const std::string& file) {
    SDL_AudioSpec loaded{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &loaded, &data, &length)) {
        std::fprintf(stderr, "sound: cannot read sound \"%s\" from \"%s\": %s\n", name.c_str(), file.c_str(),
                     SDL_GetError());
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq, AUDIO_S16SYS, kChannels, kRate) < 0) {
        std::fprintf(stderr, "sound: cannot convert sound \"%s\" from \"%s\": %s\n", name.c_str(), file.c_str(),
                     SDL_GetError());
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate result, not just the
    // file's bytes.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        std::fprintf(stderr, "sound: cannot convert sound \"%s\" from \"%s\": %s\n", name.c_str(), file.c_str(),
                     SDL_GetError());
        return false;
    }
    // The converted length can differ from the file's: 1000 bytes of 16-bit mono at 44100 Hz
    // become 2000 bytes, or 1000 samples counting both channels.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<std::int16_t> samples(bytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    sounds_[name] = std::move(samples);
    return true;
}

void SdlSound::play(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        if (!unknownReported_[name]) {
            unknownReported_[name] = true;
            std::fprintf(stderr, "sound: there is no sound named \"%s\"\n", name.c_str());
        }
        return;
    }
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    // The pointer stays good because map entries do not move and none is added or removed after
    // construction.
    voices_.push_back({&it->second, 0});
    SDL_UnlockAudioDevice(device_);
}

void SdlSound::stopAll() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    voices_.clear();
    SDL_UnlockAudioDevice(device_);
}

size_t SdlSound::playing() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    size_t n = voices_.size();
    SDL_UnlockAudioDevice(device_);
    return n;
}

void SdlSound::callback(void* self, Uint8* stream, int len) {
    // SDL gives the length in bytes: 1024 stereo frames are 4096 bytes, so 2048 samples.
    static_cast<SdlSound*>(self)->mix(reinterpret_cast<std::int16_t*>(stream), static_cast<size_t>(len) / 2);
}

// Runs on the audio thread, with the device locked.
void SdlSound::mix(std::int16_t* out, size_t samples) {
    std::vector<std::int32_t>& sum = mixBuffer_;
    sum.assign(samples, 0);
    for (Voice& v : voices_) {
        // A voice near its end adds only what it has left; the rest of the block keeps its zeros.
        size_t n = std::min(samples, v.samples->size() - v.position);
        for (size_t i = 0; i < n; ++i) sum[i] += (*v.samples)[v.position + i];
        v.position += n;
    }
    // Removal keeps the remaining voices in starting order, which play() relies on to find the
    // oldest at the front.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position >= v.samples->size(); }),
                  voices_.end());
    // Sums are clamped only after all voices are added: 30000 + 10000 gives 32767 instead of
    // wrapping to a negative sample.
    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

}  // namespace lh
