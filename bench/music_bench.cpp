// SPDX-License-Identifier: MIT
// Ten seconds of the game tune through the whole mix, as the audio thread renders it: the
// time of one pass is the audio thread's share of a core times ten seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/soundfont.h"

namespace {
void BM_MusicRender10s(benchmark::State& state) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    if (!soundfont) {
        state.SkipWithError("no General MIDI soundfont installed");
        return;
    }
    MixedAudio audio(soundfont);
    std::string reply;
    if (!audio.Media().Send("open " + std::string(EMBERQUIVER_DATA_DIR) + "/Music/Game.xfm type sequencer alias mid4", reply)) {
        state.SkipWithError("the game tune does not open");
        return;
    }
    audio.Tunes().WaitForRecordings();  // the one-time recording is not the audio thread's
    constexpr int kBlock = 512;  // the device's buffer
    constexpr int kSeconds = 10;
    std::vector<float> buffer(2 * kBlock);
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        audio.Media().Send("play mid4 from 0", reply);
        const auto start = std::chrono::steady_clock::now();
        for (int frames = 0; frames < kSeconds * audio.SampleRate(); frames += kBlock) audio.Render(buffer.data(), kBlock);
        spent += std::chrono::steady_clock::now() - start;
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["rate"] = audio.SampleRate();
    state.counters["core_percent"] = 100.0 * seconds / kSeconds;
}
BENCHMARK(BM_MusicRender10s)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
