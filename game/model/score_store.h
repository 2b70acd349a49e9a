// Reading the score file and replacing it without ever leaving half a table behind.
#pragma once
#include <string>

// The whole file as it stands; empty when it is missing or cannot be read.
std::string ReadScoreFile(const std::string& path);

// Writes the text beside the file under a temporary name and renames it over the file,
// so a failed or interrupted save leaves the old table as it was. False on failure.
bool ReplaceScoreFile(const std::string& path, const std::string& text);
