// SPDX-License-Identifier: MIT
// The pictures decoded before the title: the core's (the map and the sprite strips) and each
// compiled-in picture alone. They decode on a thread while the window system starts, so
// their time is taken from the machine rather than from the start; it should stay well
// under the window system's own start (about 10 ms here).
#include <benchmark/benchmark.h>

#include <string>

#include "assets/asset_loader.h"
#include "assets/embedded_files.h"

namespace {
void BM_LoadPictures(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LoadPictures());
}
BENCHMARK(BM_LoadPictures)->Unit(benchmark::kMillisecond);

void BM_DecodeAsset(benchmark::State& state) {
    const EmbeddedFile& file = kEmbeddedFiles[state.range(0)];
    state.SetLabel(file.name);
    for (auto _ : state) benchmark::DoNotOptimize(DecodePng(file.data, file.size));
}
BENCHMARK(BM_DecodeAsset)->DenseRange(0, static_cast<int>(kEmbeddedFileCount) - 1)->Unit(benchmark::kMicrosecond);
}  // namespace
