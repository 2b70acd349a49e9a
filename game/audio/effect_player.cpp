// SPDX-License-Identifier: MIT
// Effects through SDL: its WAV reader takes the common rates, depths and layouts, and an
// audio converter turns the data into the stereo floats of the mix (its stream form drops
// the last block when it resamples, which would clip the end of every effect).
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "effect_player.h"

#include "ports/regular_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

using Samples = std::optional<std::vector<float>>;

Samples Refuse(std::string* problem, const std::string& why) {
    if (problem) *problem = why;
    return std::nullopt;
}

// The data as SDL read it, converted to the mix's stereo floats; every size is checked
// before anything is allocated: a valid file with a 1 Hz rate would otherwise ask the
// converter for a buffer thousands of times its own size.
Samples Convert(const SDL_AudioSpec& wav, const Uint8* data, Uint32 length, int sampleRate, std::string* problem) {
    using E = EffectPlayer;
    if (wav.freq < E::kLowestRate || wav.freq > E::kHighestRate) {
        return Refuse(problem, "a sample rate of " + std::to_string(wav.freq) + " Hz, outside " +
                                   std::to_string(E::kLowestRate) + " to " + std::to_string(E::kHighestRate));
    }
    if (wav.channels < 1 || wav.channels > E::kMostChannels)
        return Refuse(problem, std::to_string(wav.channels) + " channels");
    const int bits = SDL_AUDIO_BITSIZE(wav.format);
    if (bits != 8 && bits != 16 && bits != 32) return Refuse(problem, std::to_string(bits) + "-bit samples");
    const Uint32 frameBytes = static_cast<Uint32>(bits / 8) * wav.channels;
    const std::uint64_t frames = length / frameBytes;
    length -= length % frameBytes;  // a cut file's part of a frame is no sound
    if (frames == 0) return Refuse(problem, "no sound in it");
    if (frames * 1000 > static_cast<std::uint64_t>(E::kLongestMs) * static_cast<std::uint64_t>(wav.freq))
        return Refuse(problem, "longer than " + std::to_string(E::kLongestMs / 1000) + " seconds");
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, sampleRate) < 0)
        return Refuse(problem, "a sample format that cannot be converted");
    const std::uint64_t work = static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(std::max(cvt.len_mult, 1));
    if (work > E::kMostWorkBytes || work > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return Refuse(problem, "too large to convert");
    std::vector<Uint8> buffer(static_cast<std::size_t>(work));
    std::copy(data, data + length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return Refuse(problem, "a conversion that failed");
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    // A frame or two resampled to a lower rate may come out as nothing at all.
    std::vector<float> samples(static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(float) / 2 * 2);
    if (samples.empty()) return Refuse(problem, "no sound in it");
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples;
}

std::uint32_t ReadLittle(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void WriteLittle(std::string& bytes, std::size_t at, int size, std::uint64_t value) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// SDL counts the frames of PCM and float data in blocks of the size the fmt chunk declares,
// and takes any block that divides a frame. At 8, 16 and 32 bits it then hands back the
// data as it is, so such a block changes nothing; but it widens 24-bit samples in place, a
// frame for every block, and so reads up to three times more bytes than the file gave it,
// from memory nothing wrote: the same file sounded different from one read to the next. A
// block that only divides the frame is taken as the whole frame, which is how the other
// depths read already.
void WithWholeFrameBlocks(std::string& copy, std::size_t fmt, std::uint64_t length) {
    constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    if (length < 16) return;  // no sample size: SDL refuses it
    std::uint32_t encoding = ReadLittle(copy, fmt, 2);
    if (encoding == kExtensible) {
        // The format is the first two bytes of the sub-format's GUID; the rest is fixed.
        static constexpr unsigned char kGuidTail[] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
        if (length < 40 || ReadLittle(copy, fmt + 16, 2) < 22 ||
            copy.compare(fmt + 26, sizeof kGuidTail, reinterpret_cast<const char*>(kGuidTail), sizeof kGuidTail) != 0)
            return;
        encoding = ReadLittle(copy, fmt + 24, 2);
    }
    const std::uint32_t channels = ReadLittle(copy, fmt + 2, 2);
    const std::uint32_t block = ReadLittle(copy, fmt + 12, 2);
    const std::uint32_t bits = ReadLittle(copy, fmt + 14, 2);
    const bool pcm = encoding == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = encoding == kFloat && bits == 32;
    if (!pcm && !floats) return;
    const std::uint32_t frame = channels * (bits / 8);
    // SDL refuses a block of nothing, and one that is larger than the frame or does not divide
    // it; a frame too large for the field has far more channels than an effect may have.
    if (block == 0 || block >= frame || frame % block != 0 || frame > 0xFFFF) return;
    WriteLittle(copy, fmt + 12, 2, frame);
}

// SDL allocates what a chunk's header declares before it reads, and then plays whatever part
// of a cut file is there. A chunk that declares more than the file holds is cut down to what
// it holds, so that a few bytes never ask for gigabytes and a cut effect still plays its part.
// The fmt chunk SDL reads (the first) has its block made whole frames as well.
std::string WithChunksWithinTheFile(std::string_view bytes) {
    std::string copy(bytes);
    // SDL also reads a file that starts at "WAVE", without the RIFF header before it.
    const bool riff = copy.size() >= 12 && copy.compare(0, 4, "RIFF") == 0;
    const bool bare = copy.size() >= 4 && copy.compare(0, 4, "WAVE") == 0;
    if (!riff && !bare) return copy;
    if (riff && ReadLittle(copy, 4, 4) > copy.size() - 8) WriteLittle(copy, 4, 4, copy.size() - 8);
    bool fmtSeen = false;
    for (std::size_t at = riff ? 12 : 4; at + 8 <= copy.size();) {
        const std::uint64_t left = copy.size() - at - 8;
        std::uint64_t length = ReadLittle(copy, at + 4, 4);
        const bool cut = length > left;
        if (cut) WriteLittle(copy, at + 4, 4, length = left);
        if (!fmtSeen && copy.compare(at, 4, "fmt ") == 0) {
            fmtSeen = true;
            WithWholeFrameBlocks(copy, at + 8, length);
        }
        if (cut) break;
        at += 8 + static_cast<std::size_t>(length) + static_cast<std::size_t>(length & 1);  // chunks are padded to even
    }
    return copy;
}

}  // namespace

std::optional<std::vector<float>> EffectPlayer::Decode(std::string_view bytes, int sampleRate, std::string* problem) {
    if (problem) problem->clear();
    if (bytes.empty()) return Refuse(problem, "an empty file");
    if (bytes.size() > kDataFileCap) return Refuse(problem, "too large to convert");
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    const std::string whole = WithChunksWithinTheFile(bytes);
    SDL_RWops* source = SDL_RWFromConstMem(whole.data(), static_cast<int>(whole.size()));
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &wav, &data, &length) == nullptr)
        return Refuse(problem, "not a WAV file");
    auto samples = Convert(wav, data, length, sampleRate, problem);
    SDL_FreeWAV(data);
    return samples;
}

std::optional<std::vector<float>> EffectPlayer::Load(const std::string& path, int sampleRate, std::string* problem) {
    if (problem) problem->clear();
    // Read through our own checks first: SDL would wait forever on a pipe.
    const std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, sampleRate, problem);
}

void EffectPlayer::Play(const std::string& path, int /*flags*/) {
    // Always asynchronous and never a default sound, which is all the game asks for.
    std::optional<std::string> bytes = ReadRegularFile(path);
    if (bytes && !lastBytes_.empty() && *bytes == lastBytes_) {
        // The same sound again (a fire after a fire): converted once, started over, the
        // one it cuts faded out as any other.
        std::lock_guard lock(mutex_);
        if (next_ < samples_.size()) {
            stopped_ = samples_;
            stoppedNext_ = next_;
            stoppedLeft_ = FadeFrames();
        }
        next_ = 0;
        return;
    }
    std::string problem;
    std::vector<float> samples;
    if (bytes) samples = Decode(*bytes, sampleRate_, &problem).value_or(std::vector<float>());
    lastBytes_ = samples.empty() || !bytes ? std::string() : std::move(*bytes);
    std::lock_guard lock(mutex_);
    // Said once: the game asks for the same effect at every step, and plays on in silence.
    if (!problem.empty() && named_.insert(path).second)
        std::fprintf(stderr, "Emberquiver: the effect %s cannot be played (%s); it stays silent\n", path.c_str(),
                     problem.c_str());
    if (next_ < samples_.size()) {
        stopped_.swap(samples_);
        stoppedNext_ = next_;
        stoppedLeft_ = FadeFrames();
    }
    samples_.swap(samples);
    next_ = 0;
}  // an effect stopped before, and one that had ended, is freed here

void EffectPlayer::RenderAdd(float* out, int frames, float gain) {
    std::lock_guard lock(mutex_);
    const int fade = FadeFrames();
    // The stopped effect goes down to silence in a straight line.
    for (int f = 0; f < frames && stoppedLeft_ > 0; ++f, --stoppedLeft_) {
        if (stoppedNext_ + 1 >= stopped_.size()) {  // it ended by itself within the fade
            stoppedLeft_ = 0;
            break;
        }
        const float level = gain * static_cast<float>(stoppedLeft_) / static_cast<float>(fade + 1);
        out[2 * f] += level * stopped_[stoppedNext_++];
        out[2 * f + 1] += level * stopped_[stoppedNext_++];
    }
    const std::size_t count = std::min(static_cast<std::size_t>(2 * frames), samples_.size() - next_);
    for (std::size_t i = 0; i < count; ++i) {
        // The new effect comes in over the same time when another was cut for it.
        const std::size_t frame = (next_ + i) / 2;
        const float ramp = frame < static_cast<std::size_t>(fade) && !stopped_.empty()
                               ? static_cast<float>(frame + 1) / static_cast<float>(fade + 1)
                               : 1.0f;
        out[i] += gain * ramp * samples_[next_ + i];
    }
    next_ += count;
    if (stoppedLeft_ == 0 && next_ >= static_cast<std::size_t>(2 * fade)) stopped_.clear();
}

bool EffectPlayer::Playing() {
    std::lock_guard lock(mutex_);
    return next_ < samples_.size() || stoppedLeft_ > 0;
}
#endif
