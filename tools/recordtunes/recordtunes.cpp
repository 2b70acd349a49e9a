// SPDX-License-Identifier: MIT
// Records the game's tunes for the web page, which runs no synthesiser: the Linux game's own
// recorder (the sequencer's worker, FluidSynth and the soundfont the game would choose) records
// them in the order the game opens them, and each is written in the recordings' own file
// form, under the tune's name, for the page to read back with DecodeRecording.
//
//   emberquiver-record-tunes --data game/data --out FOLDER [--soundfont FILE] [--cache FOLDER]
//
// FOLDER/Music gets NAME.tune for each tune and tunes.txt, which gives the key to read them
// with: the line "rate R", the line "soundfont ID" (the identity the files carry: the
// soundfont's file name and size, the same on every machine with the same soundfont), then
// one line "NAME.xfm NAME.tune FRAMES" a tune. --cache keeps the recordings between runs (the
// game's own cache form, keyed by the tune and the soundfont), so that a rebuild records
// nothing new.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/recording_cache.h"
#include "audio/sequencer.h"
#include "audio/soundfont.h"

namespace fs = std::filesystem;

namespace {
// In the order the game opens them while it loads: a recorder sounds a little differently
// after what it recorded before, and the page plays what the desktop plays.
constexpr const char* kTunes[] = {"Game", "GameOver", "Score", "Title"};

int Fail(const std::string& line) {
    std::fprintf(stderr, "emberquiver-record-tunes: %s\n", line.c_str());
    return 1;
}

std::optional<std::string> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}
}  // namespace

int main(int argc, char** argv) {
    fs::path data, out, cache;
    const char* given = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Fail("usage: --data FOLDER --out FOLDER [--soundfont FILE] [--cache FOLDER]");
        if (option == "--data") data = argv[++i];
        else if (option == "--out") out = argv[++i];
        else if (option == "--soundfont") given = argv[++i];
        else if (option == "--cache") cache = argv[++i];
        else return Fail("unknown option " + option);
    }
    if (data.empty() || out.empty()) return Fail("usage: --data FOLDER --out FOLDER [--soundfont FILE] [--cache FOLDER]");
    if (cache.empty()) cache = out / ".recordings";

    // The soundfont as the Linux game chooses it.
    QuietSynthesiserLog(false);
    const char* setting = std::getenv("EMBERQUIVER_SOUNDFONT");
    const auto report = [](const std::string& line) { std::fprintf(stderr, "emberquiver-record-tunes: %s\n", line.c_str()); };
    const std::optional<std::string> soundfont = ChooseSoundfont(
        SoundfontCandidates(given, setting), GivenSoundfonts(given, setting), report);
    if (!soundfont) return Fail("no soundfont found (give one with --soundfont or EMBERQUIVER_SOUNDFONT)");

    const int rate = MixedAudio::kSampleRate;
    std::vector<std::string> midis;
    {
        Sequencer sequencer(*soundfont, rate, Sequencer::kRecordingBudgetBytes, cache);
        for (const char* tune : kTunes) {
            const fs::path file = fs::absolute(data / "Music" / (std::string(tune) + ".xfm"));
            const std::optional<std::string> midi = ReadAll(file);
            if (!midi) return Fail("cannot read " + file.string());
            midis.push_back(*midi);
            std::string reply;
            if (!sequencer.Send("open " + file.string() + " type sequencer alias " + tune, reply))
                return Fail("the sequencer does not open " + file.string());
        }
        sequencer.WaitForRecordings();
    }

    // Read back from the cache, whole and checked, then written under the portable key.
    const RecordingCache recordings(cache, Sequencer::kRecordingBudgetBytes);
    const std::string identity = SoundfontIdentity(*soundfont);
    std::error_code error;
    const std::uintmax_t soundfontSize = fs::file_size(*soundfont, error);
    if (identity.empty() || error) return Fail("cannot look at the soundfont " + *soundfont);
    const std::string portable = fs::path(*soundfont).filename().string() + ' ' + std::to_string(soundfontSize);
    fs::create_directories(out / "Music", error);
    std::string manifest = "rate " + std::to_string(rate) + "\nsoundfont " + portable + "\n";
    for (std::size_t i = 0; i < midis.size(); ++i) {
        const std::string name = kTunes[i];
        const auto recording = recordings.Load(RecordingKey{identity, midis[i], rate});
        if (!recording) return Fail("the tune " + name + " was not recorded");
        const fs::path file = out / "Music" / (name + ".tune");
        if (!WriteAll(file, EncodeRecording(RecordingKey{portable, midis[i], rate}, *recording)))
            return Fail("cannot write " + file.string());
        manifest += name + ".xfm " + name + ".tune " + std::to_string(recording->Frames()) + "\n";
        std::printf("%s: %lld frames, %s bytes\n", file.string().c_str(), static_cast<long long>(recording->Frames()),
                    std::to_string(fs::file_size(file)).c_str());
    }
    if (!WriteAll(out / "Music" / "tunes.txt", manifest)) return Fail("cannot write the list of tunes");
    std::printf("soundfont: %s\n", soundfont->c_str());
    return 0;
}
