// SPDX-License-Identifier: MIT
// A recorded tune kept packed: 16-bit stereo frames stored without loss in about half
// their room. A synthesised tune changes smoothly from one sample to the next, so each
// sample is kept as its difference from a straight line through the two before it, and
// those small differences take few bits (Rice codes, one parameter per channel and block).
// Blocks are packed alone, so a reader starts anywhere by unpacking one block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PackedRecording {
public:
    static constexpr int kBlockFrames = 2048;

    // Appends interleaved stereo frames; a block is packed as soon as it is whole.
    void Append(const std::int16_t* stereo, int frames);
    // Room for `frames` frames however badly they pack, taken at once so that the packed
    // bytes are never copied to grow: a large reservation is mapped, and pages not written
    // cost no memory.
    void Reserve(std::int64_t frames);
    // Hands each block to `sink` as soon as it is packed instead of keeping it: Data() stays
    // empty, and the frames and block ends are kept as for a recording held whole. A sink that
    // answers false has failed; Spilled() says whether every block went to it.
    using Sink = std::function<bool(std::string_view block)>;
    void SpillTo(Sink sink) { sink_ = std::move(sink); }
    bool Spilled() const { return sink_ && !sinkFailed_; }
    // Packs what is left of the last block; no frame may be appended after. `trim` gives back
    // the room not used, which copies the packed bytes once: a recording that is let go soon
    // (it is saved to the cache, or its reservation is mapped) keeps it instead.
    void Finish(bool trim = true);

    std::int64_t Frames() const { return frames_; }
    // The packed size, for the memory's accounts.
    std::size_t Bytes() const;

    // The packed form as it is kept: every block's bytes one after the other, and where each
    // block ends. A block never takes more than kMostBlockBytes.
    static constexpr std::size_t kMostBlockBytes = (2 * (5 + 16 * kBlockFrames) + 7) / 8;
    const std::string& Data() const { return data_; }
    const std::vector<std::uint32_t>& BlockEnds() const { return ends_; }
    // A finished recording from those parts; nullopt unless they agree (a block for every
    // kBlockFrames frames, ends that rise within the data and end with it, no block longer
    // than kMostBlockBytes). Any bytes within them unpack safely to some sound.
    static std::optional<PackedRecording> FromParts(std::int64_t frames, std::vector<std::uint32_t> blockEnds,
                                                    std::string data);

    // Reads frames in any order, unpacking the block it stands in when it moves to another.
    class Reader {
    public:
        explicit Reader(const PackedRecording& recording) : recording_(&recording) {}
        // The left sample of `frame`, the right one after it; frame < Frames().
        const std::int16_t* At(std::int64_t frame);
        // The same, and in `frames` how many frames follow in order from there (at least 1),
        // so that a run is read without a look at each frame.
        const std::int16_t* Run(std::int64_t frame, int& frames);

    private:
        const PackedRecording* recording_;
        std::int64_t block_ = -1;
        std::vector<std::int16_t> frames_;
    };

private:
    void PackBlock(const std::int16_t* stereo, int frames);
    static void PackChannels(const std::int16_t* stereo, int frames, std::string& packed);
    void Unpack(std::int64_t block, std::vector<std::int16_t>& stereo) const;

    // One allocation for the whole tune rather than one a block: freed, it goes back to the
    // system at once instead of staying in the heap of the thread that recorded it.
    std::string data_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::int16_t> pending_;  // the block being filled
    std::int64_t frames_ = 0;
    Sink sink_;
    std::uint64_t spilled_ = 0;  // bytes handed to the sink
    bool sinkFailed_ = false;
};
