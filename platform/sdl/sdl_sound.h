// Sounds of the art played through SDL audio. Every sound is read from its WAV file once,
// converted to the device's format, and mixed with whatever else is playing in the audio
// callback, so presses in quick succession overlap. When no audio device opens, the game
// runs silently (said once on standard error).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/sound.h"

namespace lh {

class SdlSound : public SoundPlayer {
public:
    // Sound name -> WAV file (for example the library's sounds()). A file that cannot be
    // read is reported with its name and path; that sound then stays silent.
    explicit SdlSound(const std::map<std::string, std::string>& files);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // A name that is not among the files is reported once.
    void play(const std::string& name) override;
    void stopAll() override;

    bool hasDevice() const { return device_ != 0; }
    bool loaded(const std::string& name) const { return sounds_.count(name) > 0; }
    // Sounds sounding right now.
    size_t playing() const;

    // The format every sound is kept in and the device is asked for.
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

private:
    struct Voice {
        const std::vector<std::int16_t>* samples;
        size_t position;
    };
    static void callback(void* self, Uint8* stream, int len);
    void mix(std::int16_t* out, size_t samples);
    bool load(const std::string& name, const std::string& file);

    std::map<std::string, std::vector<std::int16_t>> sounds_;
    std::map<std::string, bool> unknownReported_;
    std::vector<Voice> voices_;
    std::vector<std::int32_t> mixBuffer_;  // audio thread only
    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;
};

}  // namespace lh
