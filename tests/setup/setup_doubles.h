// SPDX-License-Identifier: MIT
// Test doubles of the installer's ports, and small file helpers for a test's drive (in a
// TempFolder).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/setup_ports.h"
#include "support/temp_folder.h"
#ifndef _WIN32
#include "support/test_mount.h"  // mounts are Linux's
#endif

class RecordingDialogs : public SetupDialogs {
public:
    struct Box {
        std::string text;
        std::string title;
    };
    void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back({text, title}); }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        questions.push_back({text, title});
        return answerYes;
    }
    std::vector<Box> messages;
    std::vector<Box> questions;
    bool answerYes = true;
};

class RecordingStarter : public ProgramStarter {
public:
    bool Start(const std::filesystem::path& program) override {
        started.push_back(program);
        return true;
    }
    std::vector<std::filesystem::path> started;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);

