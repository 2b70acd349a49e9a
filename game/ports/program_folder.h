// SPDX-License-Identifier: MIT
// Where the running program lies, and file names given as UTF-8 text on every system.
#pragma once
#include <filesystem>
#include <string>

// The folder of the running program, in UTF-8 (the system's own form: "C:\Games\Emberquiver"
// on Windows); empty when the system cannot say.
std::string RunningProgramFolder();

// A path from UTF-8 text. (On Windows a plain std::string would be read in the ANSI code page,
// which cannot spell every name.)
std::filesystem::path Utf8Path(const std::string& text);

// Standard input and output carry bytes unchanged (Windows would turn "\n" into "\r\n").
void UseBinaryStandardStreams();
