// File operations on the real disk. Nothing here throws: a failure is an answer.
#include "file_operations.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

bool DiskFileOperations::MakeFolder(const fs::path& folder) {
    std::error_code error;
    return fs::create_directory(folder, error);
}

std::optional<std::uintmax_t> DiskFileOperations::FileLength(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t length = fs::file_size(file, error);
    if (error) return std::nullopt;
    return length;
}

bool DiskFileOperations::CopyOver(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // copy_file would happily "copy" a folder's name onto nothing useful; only files travel.
    if (!fs::is_regular_file(from, error)) return false;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

bool DiskFileOperations::MarkRunnable(const fs::path& file) {
    std::error_code error;
    const auto runBits = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(file, runBits, fs::perm_options::add, error);
    return !error;
}

bool DiskFileOperations::WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}
