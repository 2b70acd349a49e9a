// Test doubles of the game's ports.
#include "support/test_ports.h"

#include <filesystem>

#include "assets/asset_loader.h"

bool RecordingMedia::Send(const std::string& command, std::string& reply) {
    commands.push_back(command);
    const auto found = replies.find(command);
    if (found != replies.end()) {
        reply = found->second;
        return true;
    }
    reply.clear();
    return succeedWithoutReply && command.rfind("status", 0) != 0;
}

double ScriptedRandom::Next() {
    if (queue.empty()) return fallback;
    const double r = queue.front();
    queue.pop_front();
    return r;
}

std::string ExistingFileShortPath::ShortPath(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) ? path : std::string();
}

const Pictures& TestPictures() {
    static const Pictures pictures = LoadPictures();
    return pictures;
}

TestGame::TestGame(std::string folder)
    : ports{media, sound, random, shortPath, windows, end, std::move(folder)},
      window(std::make_unique<GameWindow>(ports, TestPictures())) {}

void TestGame::LoadToTitle() {
    window->WindowLoad();
    while (window->CurrentMode() != Mode::TitleMenu && window->Now() < 1000) window->AdvanceBy(10);
}

void TestGame::StartGameFromTitle() {
    window->KeyDown(Key::Ctrl);
}
