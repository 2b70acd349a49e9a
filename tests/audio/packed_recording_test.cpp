// SPDX-License-Identifier: MIT
// Packed recordings give back every sample exactly, read in order or from anywhere, and a
// tune-like signal takes well under its unpacked room.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "audio/packed_recording.h"

namespace {

constexpr int kBlock = PackedRecording::kBlockFrames;

struct Signal {
    std::string name;
    int frames;
    std::function<std::int16_t(int frame, int channel)> sample;
    bool unpredictable = false;  // kept as it is
};

std::vector<std::int16_t> Samples(const Signal& s) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < s.frames; ++i)
        for (int c = 0; c < 2; ++c) out.push_back(s.sample(i, c));
    return out;
}

std::int16_t Noise(int frame, int channel) {
    return static_cast<std::int16_t>(std::minstd_rand(static_cast<unsigned>(2 * frame + channel + 1))() & 0xFFFF);
}

std::int16_t Chord(int frame, int channel) {
    const double t = frame / 22050.0;
    return static_cast<std::int16_t>(std::lround(9000 * std::sin(2 * M_PI * 220 * t) + 4000 * std::sin(2 * M_PI * (330 + channel) * t)));
}

const std::vector<Signal>& Signals() {
    static const std::vector<Signal> signals = {
        {"one frame", 1, [](int, int c) { return static_cast<std::int16_t>(c ? -7 : 7); }},
        {"two frames", 2, [](int i, int) { return static_cast<std::int16_t>(i ? 32767 : -32768); }},
        {"silence over three blocks", 3 * kBlock, [](int, int) { return std::int16_t{0}; }},
        // The largest jumps there are: every difference escapes its unary count.
        {"full-scale square", kBlock + 5, [](int i, int c) { return static_cast<std::int16_t>((i + c) % 2 ? 32767 : -32768); }, true},
        {"noise", 2 * kBlock + 1, Noise, true},
        {"a chord, the last block partly filled", 5 * kBlock + 123, Chord},
        {"a click in the quiet", kBlock, [](int i, int) { return static_cast<std::int16_t>(i == 700 ? -30000 : (i % 3) - 1); }},
    };
    return signals;
}

}  // namespace

TEST(PackedRecording, GivesBackEverySampleInOrderAndFromAnywhere) {
    for (const Signal& signal : Signals()) {
        const std::vector<std::int16_t> want = Samples(signal);
        PackedRecording packed;
        // Appended in uneven pieces, as the recorder's blocks never match the packing's.
        for (int at = 0, piece = 1; at < signal.frames; at += piece, piece = piece * 3 % 1000 + 1)
            packed.Append(want.data() + 2 * at, std::min(piece, signal.frames - at));
        packed.Finish();
        ASSERT_EQ(packed.Frames(), signal.frames) << signal.name;
        PackedRecording::Reader inOrder(packed), jumping(packed);
        std::minstd_rand pick(7);
        for (int i = 0; i < signal.frames; ++i) {
            const std::int16_t* frame = inOrder.At(i);
            ASSERT_EQ(frame[0], want[2 * static_cast<std::size_t>(i)]) << signal.name << ", frame " << i;
            ASSERT_EQ(frame[1], want[2 * static_cast<std::size_t>(i) + 1]) << signal.name << ", frame " << i;
            const int any = static_cast<int>(pick() % static_cast<unsigned>(signal.frames));
            ASSERT_EQ(jumping.At(any)[1], want[2 * static_cast<std::size_t>(any) + 1]) << signal.name << ", frame " << any;
        }
    }
}

TEST(PackedRecording, TakesLessRoomThanTheSamplesUnlessTheyAreNoise) {
    for (const Signal& signal : Signals()) {
        if (signal.frames < kBlock) continue;
        PackedRecording packed;
        const std::vector<std::int16_t> samples = Samples(signal);
        packed.Append(samples.data(), signal.frames);
        packed.Finish();
        const double unpacked = static_cast<double>(samples.size() * sizeof(std::int16_t));
        // What cannot be predicted is kept as it is, with a few bytes a block besides.
        const double most = signal.unpredictable ? 1.01 : 0.6;
        EXPECT_LE(static_cast<double>(packed.Bytes()), most * unpacked) << signal.name;
    }
}

// The recorder packs a tune into room reserved for its worst case: the bytes never move while
// it grows (a copy would hold the tune twice), and they are the same as packed without it.
TEST(PackedRecording, ReservedRoomHoldsTheWorstCaseWithoutMovingAndPacksTheSame) {
    for (const Signal& signal : Signals()) {
        const std::vector<std::int16_t> samples = Samples(signal);
        PackedRecording plain, reserved;
        reserved.Reserve(signal.frames);
        const char* room = reserved.Data().data();
        for (int at = 0, piece = 1; at < signal.frames; at += piece, piece = piece * 3 % 1000 + 1) {
            const int frames = std::min(piece, signal.frames - at);
            plain.Append(samples.data() + 2 * at, frames);
            reserved.Append(samples.data() + 2 * at, frames);
            ASSERT_EQ(reserved.Data().data(), room) << signal.name << ", frame " << at;
        }
        plain.Finish();
        reserved.Finish(false);
        EXPECT_EQ(reserved.Data().data(), room) << signal.name;
        EXPECT_EQ(reserved.Data(), plain.Data()) << signal.name;
        EXPECT_EQ(reserved.BlockEnds(), plain.BlockEnds()) << signal.name;
        EXPECT_EQ(reserved.Frames(), plain.Frames()) << signal.name;
    }
}
