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

// Bits go out and come in through a 64-bit word, most significant first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    ~BitWriter() {
        if (count_ > 0) out_.push_back(static_cast<char>(static_cast<std::uint8_t>(word_ << (8 - count_))));
    }
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;
    void Put(std::uint32_t value, int bits) {  // bits <= 32
        word_ = (word_ << bits) | (bits == 32 ? value : value & ((1u << bits) - 1u));
        count_ += bits;
        while (count_ >= 8) {
            count_ -= 8;
            out_.push_back(static_cast<char>(static_cast<std::uint8_t>(word_ >> count_)));
        }
    }
    void Ones(std::uint32_t count) { Put((1u << count) - 1u, static_cast<int>(count)); }  // count < 32

private:
    std::string& out_;
    std::uint64_t word_ = 0;
    int count_ = 0;
};

// The reader runs on the audio thread for every block heard: it refills its word eight
// bytes at a time, and a sample's unary count and low bits come from one refill.
class BitReader {
public:
    BitReader(const std::uint8_t* in, std::size_t size) : in_(in), size_(size) {}
    std::uint32_t Get(int bits) {  // bits <= 32
        if (bits == 0) return 0;
        Fill();
        return Take(bits);
    }
    // The ones before the next zero, which is taken too; at most `most` ones, then no zero.
    std::uint32_t Ones(std::uint32_t most) {
        Fill();
        return TakeOnes(most);
    }
    // A Rice value with parameter k (k <= kMaxK): its count, then its low bits, both from
    // one refill (a count below kEscape leaves at least 57 - kEscape bits for them).
    std::uint32_t Rice(int k) {
        Fill();
        const std::uint32_t q = TakeOnes(kEscape);
        if (q == kEscape) return Get(32);
        return (q << k) | (k == 0 ? 0u : Take(k));
    }

private:
    // At least 57 bits stand in the word, past the end read as zeros.
    void Fill() {
        if (count_ > 56) return;
        if (at_ + 8 <= size_) {
            std::uint64_t next = 0;
            for (int i = 0; i < 8; ++i) next = (next << 8) | in_[at_ + static_cast<std::size_t>(i)];
            const int bytes = (64 - count_) / 8;
            word_ |= next >> count_;
            at_ += static_cast<std::size_t>(bytes);
            count_ += 8 * bytes;
            if (count_ < 64) word_ &= ~std::uint64_t{0} << (64 - count_);  // the bytes not taken yet
            return;
        }
        while (count_ <= 56) {
            const std::uint64_t byte = at_ < size_ ? in_[at_] : 0;
            ++at_;
            word_ |= byte << (56 - count_);
            count_ += 8;
        }
    }
    std::uint32_t Take(int bits) {  // 0 < bits <= count_
        const auto value = static_cast<std::uint32_t>(word_ >> (64 - bits));
        Drop(bits);
        return value;
    }
    std::uint32_t TakeOnes(std::uint32_t most) {
        const std::uint32_t ones = word_ == ~std::uint64_t{0} ? 64 : static_cast<std::uint32_t>(__builtin_clzll(~word_));
        if (ones >= most) {
            Drop(static_cast<int>(most));
            return most;
        }
        Drop(static_cast<int>(ones) + 1);
        return ones;
    }
    void Drop(int bits) {
        word_ = bits == 64 ? 0 : word_ << bits;
        count_ -= bits;
    }

    const std::uint8_t* in_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::uint64_t word_ = 0;
    int count_ = 0;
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

void PackedRecording::Reserve(std::int64_t frames) {
    const auto blocks = static_cast<std::size_t>((frames + kBlockFrames - 1) / kBlockFrames);
    data_.reserve(blocks * kMostBlockBytes);
    ends_.reserve(blocks);
}

void PackedRecording::Finish(bool trim) {
    if (!pending_.empty()) PackBlock(pending_.data(), static_cast<int>(pending_.size() / 2));
    pending_.clear();
    pending_.shrink_to_fit();
    if (!trim) return;
    data_.shrink_to_fit();
    ends_.shrink_to_fit();
}

std::size_t PackedRecording::Bytes() const { return data_.capacity() + ends_.capacity() * sizeof(ends_[0]); }

void PackedRecording::PackBlock(const std::int16_t* stereo, int frames) {
    PackChannels(stereo, frames, data_);
    ends_.push_back(static_cast<std::uint32_t>(spilled_ + data_.size()));
    frames_ += frames;
    if (!sink_) return;
    sinkFailed_ = sinkFailed_ || !sink_(data_);
    spilled_ += data_.size();
    data_.clear();
}

std::optional<PackedRecording> PackedRecording::FromParts(std::int64_t frames, std::vector<std::uint32_t> blockEnds,
                                                          std::string data) {
    if (frames <= 0) return std::nullopt;
    const std::int64_t blocks = (frames + kBlockFrames - 1) / kBlockFrames;
    if (static_cast<std::int64_t>(blockEnds.size()) != blocks) return std::nullopt;
    std::uint32_t begin = 0;
    for (const std::uint32_t end : blockEnds) {
        if (end < begin || end - begin > kMostBlockBytes) return std::nullopt;
        begin = end;
    }
    if (begin != data.size()) return std::nullopt;
    PackedRecording recording;
    recording.frames_ = frames;
    recording.ends_ = std::move(blockEnds);
    recording.data_ = std::move(data);
    return recording;
}

void PackedRecording::PackChannels(const std::int16_t* stereo, int frames, std::string& packed) {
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
                out.Put(((1u << q) - 1u) << 1, static_cast<int>(q) + 1);  // q ones and the zero
                out.Put(residues[i], best);
            } else {
                out.Ones(kEscape);
                out.Put(residues[i], 32);
            }
        }
    }
}

void PackedRecording::Unpack(std::int64_t block, std::vector<std::int16_t>& stereo) const {
    const int frames = static_cast<int>(std::min<std::int64_t>(kBlockFrames, frames_ - block * kBlockFrames));
    stereo.resize(2 * static_cast<std::size_t>(frames));
    const std::uint32_t begin = block == 0 ? 0 : ends_[static_cast<std::size_t>(block) - 1];
    BitReader in(reinterpret_cast<const std::uint8_t*>(data_.data()) + begin, ends_[static_cast<std::size_t>(block)] - begin);
    for (int channel = 0; channel < 2; ++channel) {
        const int k = static_cast<int>(in.Get(5));
        std::int16_t before = 0, last = 0;
        for (int i = 0; i < frames; ++i) {
            std::int16_t value;
            if (i < 2 || k == kRaw) {
                value = static_cast<std::int16_t>(in.Get(16));
            } else {
                // A packed file always lands on a sample; any other bytes wrap to one, and the
                // next prediction starts from the sample heard, never from a sum that grows.
                value = static_cast<std::int16_t>(static_cast<std::uint32_t>(Predicted(before, last)) +
                                                  static_cast<std::uint32_t>(Unzigzag(in.Rice(k))));
            }
            stereo[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(channel)] = value;
            before = last;
            last = value;
        }
    }
}

const std::int16_t* PackedRecording::Reader::At(std::int64_t frame) {
    int ignored = 0;
    return Run(frame, ignored);
}

const std::int16_t* PackedRecording::Reader::Run(std::int64_t frame, int& frames) {
    const std::int64_t block = frame / kBlockFrames;
    if (block != block_) {
        recording_->Unpack(block, frames_);
        block_ = block;
    }
    const auto at = static_cast<std::size_t>(frame - block * kBlockFrames);
    frames = static_cast<int>(frames_.size() / 2 - at);
    return &frames_[2 * at];
}
