// SPDX-License-Identifier: MIT
// The packing of a block, for each of its two channels: 5 bits of Rice parameter k (31: the
// samples follow as they are, 16 bits each, for a block that would not shrink), the first two
// samples in 16 bits, then each next sample's difference from the line through the two
// before it, zigzagged to a whole number: its high part in unary, its low k bits as they are.
// A difference too large for a short unary count is written whole after kEscape ones.
#include "packed_recording.h"

#include <algorithm>

namespace {
constexpr int kRaw = 31;
constexpr std::uint32_t kEscape = 24;
constexpr int kMaxK = 20;

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) Bit((value >> i) & 1u);
    }
    void Ones(std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) Bit(1);
    }
    void Bit(std::uint32_t bit) {
        if (used_ == 0) out_.push_back(0);
        if (bit != 0) out_.back() |= static_cast<std::uint8_t>(0x80u >> used_);
        used_ = (used_ + 1) % 8;
    }

private:
    std::vector<std::uint8_t>& out_;
    int used_ = 0;
};

class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& in) : in_(in) {}
    std::uint32_t Bit() {
        const std::uint32_t bit = (in_[at_ / 8] >> (7 - at_ % 8)) & 1u;
        ++at_;
        return bit;
    }
    std::uint32_t Get(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i) value = (value << 1) | Bit();
        return value;
    }

private:
    const std::vector<std::uint8_t>& in_;
    std::size_t at_ = 0;
};

std::uint32_t Zigzag(std::int32_t v) { return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31); }
std::int32_t Unzigzag(std::uint32_t u) { return static_cast<std::int32_t>(u >> 1) ^ -static_cast<std::int32_t>(u & 1u); }

std::int32_t Predicted(std::int32_t before, std::int32_t last) { return 2 * last - before; }

std::uint64_t RiceBits(const std::vector<std::uint32_t>& values, int k) {
    std::uint64_t bits = 0;
    for (const std::uint32_t u : values) {
        const std::uint32_t q = u >> k;
        bits += q < kEscape ? q + 1 + static_cast<std::uint64_t>(k) : kEscape + 32;
    }
    return bits;
}
}  // namespace

void PackedRecording::Append(const std::int16_t* stereo, int frames) {
    while (frames > 0) {
        const int room = kBlockFrames - static_cast<int>(pending_.size() / 2);
        const int taken = std::min(room, frames);
        pending_.insert(pending_.end(), stereo, stereo + 2 * taken);
        stereo += 2 * taken;
        frames -= taken;
        if (pending_.size() == 2 * static_cast<std::size_t>(kBlockFrames)) {
            PackBlock(pending_.data(), kBlockFrames);
            pending_.clear();
        }
    }
}

void PackedRecording::Finish() {
    if (!pending_.empty()) PackBlock(pending_.data(), static_cast<int>(pending_.size() / 2));
    pending_.clear();
    pending_.shrink_to_fit();
    blocks_.shrink_to_fit();
}

std::size_t PackedRecording::Bytes() const {
    std::size_t bytes = blocks_.capacity() * sizeof(blocks_[0]);
    for (const auto& block : blocks_) bytes += block.capacity();
    return bytes;
}

void PackedRecording::PackBlock(const std::int16_t* stereo, int frames) {
    std::vector<std::uint8_t> packed;
    packed.reserve(static_cast<std::size_t>(frames) * 2);
    BitWriter out(packed);
    std::vector<std::uint32_t> residues;
    for (int channel = 0; channel < 2; ++channel) {
        const auto sample = [&](int i) { return static_cast<std::int32_t>(stereo[2 * i + channel]); };
        residues.clear();
        for (int i = 2; i < frames; ++i) residues.push_back(Zigzag(sample(i) - Predicted(sample(i - 2), sample(i - 1))));
        // The best parameter lies near the base-2 logarithm of the mean.
        std::uint64_t sum = 0;
        for (const std::uint32_t u : residues) sum += u;
        int guess = 0;
        while (guess < kMaxK && (std::uint64_t{1} << (guess + 1)) * residues.size() <= sum) ++guess;
        int best = std::max(0, guess - 2);
        std::uint64_t bestBits = RiceBits(residues, best);
        for (int k = best + 1; k <= std::min(kMaxK, guess + 2); ++k)
            if (const std::uint64_t bits = RiceBits(residues, k); bits < bestBits) best = k, bestBits = bits;
        if (bestBits >= 16u * residues.size()) best = kRaw;
        out.Put(static_cast<std::uint32_t>(best), 5);
        for (int i = 0; i < std::min(frames, 2); ++i) out.Put(static_cast<std::uint16_t>(sample(i)), 16);
        for (std::size_t i = 0; i < residues.size(); ++i) {
            if (best == kRaw) {
                out.Put(static_cast<std::uint16_t>(sample(static_cast<int>(i) + 2)), 16);
                continue;
            }
            const std::uint32_t q = residues[i] >> best;
            if (q < kEscape) {
                out.Ones(q);
                out.Bit(0);
                out.Put(residues[i] & ((1u << best) - 1u), best);
            } else {
                out.Ones(kEscape);
                out.Put(residues[i], 32);
            }
        }
    }
    packed.shrink_to_fit();
    blocks_.push_back(std::move(packed));
    frames_ += frames;
}

void PackedRecording::Unpack(std::int64_t block, std::vector<std::int16_t>& stereo) const {
    const int frames = static_cast<int>(std::min<std::int64_t>(kBlockFrames, frames_ - block * kBlockFrames));
    stereo.resize(2 * static_cast<std::size_t>(frames));
    BitReader in(blocks_[static_cast<std::size_t>(block)]);
    for (int channel = 0; channel < 2; ++channel) {
        const int k = static_cast<int>(in.Get(5));
        std::int32_t before = 0, last = 0;
        for (int i = 0; i < frames; ++i) {
            std::int32_t value;
            if (i < 2 || k == kRaw) {
                value = static_cast<std::int16_t>(in.Get(16));
            } else {
                std::uint32_t q = 0;
                while (q < kEscape && in.Bit() != 0) ++q;
                const std::uint32_t u = q == kEscape ? in.Get(32) : (q << k) | in.Get(k);
                value = Predicted(before, last) + Unzigzag(u);
            }
            stereo[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(channel)] = static_cast<std::int16_t>(value);
            before = last;
            last = value;
        }
    }
}

const std::int16_t* PackedRecording::Reader::At(std::int64_t frame) {
    const std::int64_t block = frame / kBlockFrames;
    if (block != block_) {
        recording_->Unpack(block, frames_);
        block_ = block;
    }
    return &frames_[2 * static_cast<std::size_t>(frame - block * kBlockFrames)];
}
