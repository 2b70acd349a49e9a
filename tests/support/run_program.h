// SPDX-License-Identifier: MIT
// Runs a program the way a shell would, for tests of whole programs: arguments passed as
// they are (no shell quoting), in a given working folder, standard output and error caught
// whole as bytes.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    bool finished = false;  // false: it could not start or ran past the time allowed (and was stopped)
    int exitCode = -1;
    std::string out, err;
};

// `command` is the program's path first, then its arguments, in UTF-8. The output goes to
// files in `scratch` (a folder the caller owns) so that no pipe can fill up and stall it.
ProgramRun RunProgram(const std::vector<std::string>& command, const std::filesystem::path& workingFolder,
                      const std::filesystem::path& scratch, std::chrono::seconds timeout = std::chrono::seconds(90));
