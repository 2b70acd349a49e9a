// SPDX-License-Identifier: MIT
// A fresh folder for one test, standing in for the program's folder, an install or a
// drive; removed with everything in it after. Header only, so that every test program
// can have it without the game's libraries.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

class TempFolder {
public:
    // The name only tells the folders apart when one is left behind; each is new.
    explicit TempFolder(const std::string& name = "test") {
        std::random_device seed;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base / ("emberquiver-" + name + "-" + std::to_string(seed()));
            if (std::filesystem::create_directory(path_)) return;  // false: someone else's
        }
        throw std::runtime_error("no fresh temporary folder");
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Folder() const { return path_.string(); }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }
    // Writes a file below the folder, making the folders on its way; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = File(name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

// The table the game is delivered with.
inline const std::string kDeliveredTable =
    ":5000:KOVARU:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:2100:KOVARU:1900:KOVARU:"
    "1850:KOVARU:1500:KOVARU:1200:KOVARU:";
