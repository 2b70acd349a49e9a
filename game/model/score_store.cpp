// The score file on disk.
#include "model/score_store.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

std::string ReadScoreFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::string() : text;
}

bool ReplaceScoreFile(const std::string& path, const std::string& text) {
    std::string reason;
    return ReplaceScoreFile(path, text, reason);
}

namespace {
// The last system error, as the system words it; streams keep no error code of their own.
std::string LastSystemError() {
    return errno != 0 ? std::error_code(errno, std::generic_category()).message() : "the file could not be written";
}
}  // namespace

bool ReplaceScoreFile(const std::string& path, const std::string& text, std::string& reason) {
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::error_code error;
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) {  // nothing of ours to clear away
            reason = LastSystemError();
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            reason = LastSystemError();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    reason = error.message();
    std::filesystem::remove(temporary, error);
    return false;
}
