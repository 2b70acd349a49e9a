// The game's side of the music and the effects: the command strings it sends to the
// media control, the short path of each tune, and the effect requests.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rules/game_window.h"

void GameWindow::Mci(const std::string& command) {
    std::string ignored;
    ports_.media.Send(command, ignored);
}

bool GameWindow::MciStatus(const std::string& command) {
    std::string reply;
    const bool ok = ports_.media.Send(command, reply);
    // The reply buffer holds 255 characters with its NUL; a failed query leaves it empty.
    if (!ok) reply.clear();
    reply = reply.substr(0, reply.find('\0'));
    if (reply.size() > kMciReplySize - 1) reply.resize(kMciReplySize - 1);
    state_.MciReply = reply;
    return ok;
}

std::string GameWindow::GetDOSName(const std::string& path) {
    std::string shortPath = ports_.shortPath.ShortPath(path);
    if (shortPath.size() > kMciReplySize) shortPath.clear();  // too long for the buffer: the call fails
    return shortPath;
}

void GameWindow::OpenTune(const std::string& file, const std::string& alias) {
    state_.MusicPath = GetDOSName(Path(file));
    Mci("open " + state_.MusicPath + " type sequencer alias " + alias);
}

void GameWindow::MusicTick() {
    if (menu_.MusicMenu) return;
    for (const char* alias : {"mid1", "mid2", "mid3", "mid4"}) Mci(std::string("stop ") + alias);
}

void GameWindow::MusicLoopCheck() {
    MciStatus("status mid4 position");
    const auto position = ReplyNumberText(state_.MciReply);
    if (!position) return;
    state_.MusicPosition = *position;
    if (state_.MusicPosition == state_.MusicLength) Mci("play mid4 from 0");
}

void GameWindow::PlayEffect(const std::string& file) {
    if (!menu_.SoundMenu) return;
    constexpr int kAsyncNoDefault = 3;
    ports_.sound.Play(Path(file), kAsyncNoDefault);
}

std::optional<std::string> GameWindow::ReplyNumberText(const std::string& reply) {
    const auto first = reply.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = reply.find_last_not_of(" \t");
    const std::string digits = reply.substr(first, last - first + 1);
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.15g", value);
    // A number that is not negative is written with a leading blank.
    return value < 0 ? std::string(text) : " " + std::string(text);
}
