// SPDX-License-Identifier: MIT
// The tunes on Windows: the game's command strings handed to the system's media control,
// which takes and answers UTF-16 text. The game's strings are UTF-8, and a tune's path may
// hold any letter (a folder named "Zoë ☃"): the ANSI call would turn those into '?'.
#pragma once
#ifdef _WIN32
#include <functional>
#include <set>
#include <string>

#include "ports/ports.h"

// One command to the system: its error number (0 when it was done) and the reply. The game
// sends through mciSendStringW; the tests stand in a recorder of what was sent.
using WideMediaCall = std::function<unsigned long(const std::wstring& command, std::wstring& reply)>;
unsigned long SystemMediaCall(const std::wstring& command, std::wstring& reply);

class WindowsMedia : public MediaControl {
public:
    explicit WindowsMedia(WideMediaCall call = SystemMediaCall) : call_(std::move(call)) {}
    bool Send(const std::string& command, std::string& reply) override;
    // Holds the tunes that are playing; goes on with those that the game left alone since.
    void SetPaused(bool paused);

private:
    bool Raw(const std::string& command, std::string& reply);

    WideMediaCall call_;
    std::set<std::string> opened_;
    std::set<std::string> held_;
};
#endif
