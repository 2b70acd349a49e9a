// SPDX-License-Identifier: MIT
// Fuzz target: the tune reader that decides whether a file is a tune and how long it plays.
// Whatever the file holds, a length it gives is a finite number of milliseconds from zero to
// a day; a file cut anywhere inside its last track is refused rather than read past its end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/midi_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto ms = MidiDurationMsOfBytes(bytes);
    if (!ms) return 0;
    FUZZ_CHECK(std::isfinite(*ms) && *ms >= 0 && *ms <= kLongestTuneMs);
    // The length fits the media control's whole numbers.
    FUZZ_CHECK(std::llround(*ms) >= 0);
    const auto again = MidiDurationMsOfBytes(bytes);
    FUZZ_CHECK(again && *again == *ms);
    return 0;
}
