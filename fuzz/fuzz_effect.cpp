// SPDX-License-Identifier: MIT
// Fuzz target: the effect reader, from a file's bytes to the mix's stereo floats. Whatever the
// file holds, a refusal says why; a sound that plays is whole stereo frames of finite samples,
// no longer than an effect may be, and the same every time the same bytes are read.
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
    // The same bytes decode to the same sound, or are refused for the same reason: nothing
    // in the reader or its converter may depend on memory that was never written (24-bit
    // samples with a block shorter than their frame were once widened past the end of the
    // data, and sounded different on a second read).
    std::string problemAgain;
    FUZZ_CHECK(EffectPlayer::Decode(bytes, kRate, &problemAgain) == samples && problemAgain == problem);
    if (!samples) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    FUZZ_CHECK(problem.empty());
    FUZZ_CHECK(!samples->empty() && samples->size() % 2 == 0);
    // The resampler may round up by a block; a second more is never allowed.
    FUZZ_CHECK(samples->size() <= 2u * kRate * (EffectPlayer::kLongestMs / 1000 + 1));
    for (const float s : *samples) FUZZ_CHECK(std::isfinite(s));
    return 0;
}
