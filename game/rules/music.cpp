// SPDX-License-Identifier: MIT
// The game's side of the music and the effects: the command strings it sends to the
// media control, the short path of each tune, and the effect requests.
#include "model/reply_number.h"
#include "ports/media_command.h"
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

void GameWindow::PlayTune(const char* alias) { Mci(std::string("play ") + alias + " from 0"); }

void GameWindow::StopTune(const char* alias) { Mci(std::string("stop ") + alias); }

void GameWindow::MciToEveryTune(const char* verb) {
    for (const char* alias : kTuneAliases) Mci(std::string(verb) + ' ' + alias);
}

// Kept quirk: with Music unchecked the tunes are stopped once a second, not at once, so a
// tune started in between plays for up to a second.
void GameWindow::MusicTick() {
    if (!menu_.MusicMenu) MciToEveryTune("stop");
}

void GameWindow::MusicLoopCheck() {
    MciStatus(std::string("status ") + kGameTune + " position");
    const auto position = ReplyNumberText(state_.MciReply);
    if (!position) return;
    state_.MusicPosition = *position;
    if (state_.MusicPosition == state_.MusicLength) PlayTune(kGameTune);
}

void GameWindow::PlayEffect(const std::string& file) {
    if (!menu_.SoundMenu) return;
    constexpr int kAsyncNoDefault = 3;
    ports_.sound.Play(Path(file), kAsyncNoDefault);
}
