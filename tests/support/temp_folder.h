// A fresh folder for one test, standing in for the program's folder; removed after.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("emberquiver-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Folder() const { return path_.string(); }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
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
