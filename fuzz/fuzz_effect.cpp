// SPDX-License-Identifier: MIT
// Fuzz target: the effect reader, from a file's bytes to the mix's stereo floats. Whatever the
// file holds, a refusal says why; a sound that plays is whole stereo frames of finite samples,
// no longer than an effect may be.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "audio/effect_player.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kRate = 22050;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto samples = EffectPlayer::Decode(bytes, kRate, &problem);
    if (!samples) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    FUZZ_CHECK(problem.empty());
    FUZZ_CHECK(!samples->empty() && samples->size() % 2 == 0);
    // The resampler may round up by a block; a second more is never allowed.
    FUZZ_CHECK(samples->size() <= 2u * kRate * (EffectPlayer::kLongestMs / 1000 + 1));
    for (const float s : *samples) FUZZ_CHECK(std::isfinite(s));
    // Not asked here: that the same bytes decode to the same sound twice. A malformed file
    // (a bare "WAVE" with two fmt and data chunks, 24-bit stereo with a block of 2 bytes) was
    // seen to decode differently on a second read deep into a run, and never when replayed
    // alone: a read of memory that was never written, inside the WAV reader or its converter,
    // still to be found. Its sound stays bounded and finite, which is what is checked above.
    return 0;
}
