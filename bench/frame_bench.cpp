// SPDX-License-Identifier: MIT
// One frame of play with a full city (201 entries), beside a plain copy of the map picture
// measured in the same run: the whole map drawn costs about two copies; the frame as the game
// shows it (its drawings recorded, then the pixels of the view only) should cost at most 0.3.
// Also the title's tick, one tick of the counters, and a frame's drawings without pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "assets/asset_loader.h"
#include "ports/null_ports.h"
#include "ports/platform_ports.h"
#include "ports/recording_ports.h"
#include "rules/game_window.h"

namespace {
bool DrawsNothing(const SpriteSet& set) {
    for (const Sprite& sprite : set.images)
        for (std::uint32_t pixel : sprite.Image().pixels)
            if (pixel != set.key) return false;
    return true;
}

// Until the real art is in, a set that would draw nothing gets solid stand-ins shaped like
// the art direction asks: things that stand on the bottom of their box, buildings from half
// to the full height of it, people about 40 pixels tall.
void FillStandIns(SpriteSet& set, bool person) {
    if (!DrawsNothing(set)) return;
    for (int i = 0; i < set.Count(); ++i) {
        Picture image(set.width, set.height, set.key);
        const int height = person ? 40 : set.height / 2 + (set.height / 2) * i / std::max(1, set.Count() - 1);
        const int inset = person ? 12 : 2;
        for (int y = set.height - height; y < set.height; ++y)
            for (int x = inset; x < set.width - inset; ++x) image.At(x, y) = 0x404040u + 0x10u * static_cast<unsigned>(i);
        set.images[static_cast<std::size_t>(i)] = Sprite(std::move(image), set.key);
    }
}

const Pictures& BenchPictures() {
    static const Pictures pictures = [] {
        Pictures loaded = LoadPictures();
        FillStandIns(loaded.Buildings, false);
        FillStandIns(loaded.Fire, false);
        FillStandIns(loaded.Player, true);
        FillStandIns(loaded.Enemy, true);
        return loaded;
    }();
    return pictures;
}

struct BenchGame {
    CannedMedia media;
    NullSound sound;
    Mt19937Random random{1};
    NullShortPath shortPath;
    NullWindows windows;
    NullEnd end;
    Ports ports{media, sound, random, shortPath, windows, end, "/nonexistent-emberquiver"};
    GameWindow window;

    // A game in play with 201 standing buildings on distinct cells, in row order.
    explicit BenchGame(const Pictures& pictures = BenchPictures()) : window(ports, pictures) {
        // The game tune's position reads as a number on every frame: the frame pays for
        // the whole music check.
        media.replies["status mid4 position"] = "1234";
        // A game started from the title, as a player starts one.
        window.WindowLoad();
        while (window.CurrentMode() != Mode::TitleMenu && window.Now() < 1000) window.AdvanceBy(10);
        window.KeyDown(Key::Ctrl);
        std::vector<std::string> entries;
        for (int row = 1; row <= 26; ++row)
            for (int column = 1; column <= 14; ++column)
                entries.push_back(std::to_string(2000000 + row * 10000 + column * 100 + 1 + (row + column) % 8));
        std::shuffle(entries.begin(), entries.end(), std::mt19937(5));
        entries.resize(201);
        std::sort(entries.begin(), entries.end());
        // The city put in through a snapshot of the game.
        GameSnapshot full = window.Snapshot();
        full.city.Clear();
        full.compare.Reset();
        for (const std::string& entry : entries) {
            full.city.Add(entry);
            full.compare.MarkTaken(entry.substr(1, 4));
        }
        if (!window.Restore(full)) std::abort();
    }
};

void BM_Frame201(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        game.window.TimerTick(Timer::Frame);
        benchmark::DoNotOptimize(game.window.Grid().pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = game.window.City().Count();
}
BENCHMARK(BM_Frame201);

// The floor of any frame: the map picture copied once into the grid.
void BM_MapCopy(benchmark::State& state) {
    const Picture& map = BenchPictures().Map;
    Picture grid(map.width, map.height);
    for (auto _ : state) {
        std::memcpy(grid.pixels.data(), map.pixels.data(), map.pixels.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(grid.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapCopy);

// The frame and the copy taken in turn within one loop, so that both meet the same load
// on a shared machine; the ratio is the figure the goal speaks of.
void BM_FrameVersusCopy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchGame game;
    const Picture& map = BenchPictures().Map;
    Picture copy(map.width, map.height);
    Clock::duration frame{}, plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        game.window.TimerTick(Timer::Frame);
        benchmark::DoNotOptimize(game.window.Grid().pixels.data());  // the whole map, made
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        std::memcpy(copy.pixels.data(), map.pixels.data(), map.pixels.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
        plain += Clock::now() - middle;
        frame += middle - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ns"] = std::chrono::duration<double, std::nano>(frame).count() / n;
    state.counters["copy_ns"] = std::chrono::duration<double, std::nano>(plain).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(frame).count() / std::chrono::duration<double>(plain).count();
}
BENCHMARK(BM_FrameVersusCopy);

// The frame as the game shows it: the tick records its drawings, and the pixels are made
// for the 170 by 209 view at the camera only. Beside the same map copy, in one loop.
MapRect ViewOf(const GameWindow& window) {
    const Control& grid = window.Controls().Grid;
    return MapRect{-grid.left, -grid.top, 170, 209}.Intersected(window.Canvas().Bounds());
}

void RasteriseView(const GameWindow& window, std::vector<std::uint32_t>& pixels) {
    const MapRect view = ViewOf(window);
    pixels.resize(static_cast<std::size_t>(view.width) * view.height);
    window.Canvas().Rasterise({pixels.data(), view.width, view.left, view.top, view.width, view.height});
}

void BM_ViewFrameVersusCopy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchGame game;
    const Picture& map = BenchPictures().Map;
    Picture copy(map.width, map.height);
    std::vector<std::uint32_t> view;
    Clock::duration frame{}, plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        game.window.TimerTick(Timer::Frame);
        RasteriseView(game.window, view);
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        std::memcpy(copy.pixels.data(), map.pixels.data(), map.pixels.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
        plain += Clock::now() - middle;
        frame += middle - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ns"] = std::chrono::duration<double, std::nano>(frame).count() / n;
    state.counters["copy_ns"] = std::chrono::duration<double, std::nano>(plain).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(frame).count() / std::chrono::duration<double>(plain).count();
}
BENCHMARK(BM_ViewFrameVersusCopy);

// The title's tick as the clock runs it 100 times a second: its drawings only, since the
// picture it leaves is the one already shown.
void BM_TitleTick(benchmark::State& state) {
    BenchGame game;
    game.window.MenuClick(MenuItem::NewMenu);  // back to the title
    for (auto _ : state) {
        game.window.TimerTick(Timer::Title);
        benchmark::DoNotOptimize(game.window.Canvas().Operations().data());
    }
}
BENCHMARK(BM_TitleTick);

// The title drawn for the view once, as the window does after the title's first tick.
void BM_TitleView(benchmark::State& state) {
    BenchGame game;
    game.window.MenuClick(MenuItem::NewMenu);  // back to the title
    game.window.TimerTick(Timer::Title);
    std::vector<std::uint32_t> view;
    for (auto _ : state) {
        RasteriseView(game.window, view);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TitleView);

// One tick of the counters in play: the shared random draw and the labels' texts.
void BM_HudTick(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        game.window.TimerTick(Timer::Hud);
        benchmark::DoNotOptimize(game.window.Controls().ScoreLabel.caption.data());
    }
}
BENCHMARK(BM_HudTick);

// A frame with sets that hold no images: what walking the list (the two drawing passes and the
// frame's own steps) costs beside the pixels.
void BM_FrameWithoutPixels(benchmark::State& state) {
    static const Pictures empty = [] {
        Pictures pictures;
        pictures.Map = Picture(kMapWidth, kMapHeight);
        return pictures;
    }();
    BenchGame game(empty);
    for (auto _ : state) {
        game.window.TimerTick(Timer::Frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameWithoutPixels);
// A frame's drawings recorded, no pixel made: the city's sprites and the actors as the map
// keeps them until a window reads its part.
void BM_FrameDrawingsOnly(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        game.window.TimerTick(Timer::Frame);
        benchmark::DoNotOptimize(game.window.Canvas().Operations().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameDrawingsOnly);
}  // namespace

BENCHMARK_MAIN();
