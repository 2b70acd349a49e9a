// SPDX-License-Identifier: MIT
// Whole-file reads through plain descriptor calls: the standard streams throw on a read
// error (a folder under a tune's name did), and a pipe would block them forever.
#include "ports/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using FileInfo = struct _stat64;
int OpenForReading(const std::string& path) {
    return _wopen(std::filesystem::path(path).c_str(), _O_RDONLY | _O_BINARY);
}
int Describe(int descriptor, FileInfo& info) { return _fstat64(descriptor, &info); }
bool IsPlainFile(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }
long long ReadSome(int descriptor, char* buffer, std::size_t size) {
    return _read(descriptor, buffer, static_cast<unsigned>(size));
}
void CloseFile(int descriptor) { _close(descriptor); }
#else
using FileInfo = struct stat;
// Non-blocking, so that opening a pipe does not wait for a writer.
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
int Describe(int descriptor, FileInfo& info) { return ::fstat(descriptor, &info); }
bool IsPlainFile(const FileInfo& info) { return S_ISREG(info.st_mode); }
long long ReadSome(int descriptor, char* buffer, std::size_t size) { return ::read(descriptor, buffer, size); }
void CloseFile(int descriptor) { ::close(descriptor); }
#endif

std::optional<std::string> ReadOpen(int descriptor, std::uintmax_t cap) {
    FileInfo info{};
    if (Describe(descriptor, info) != 0 || !IsPlainFile(info) || static_cast<std::uintmax_t>(info.st_size) > cap)
        return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const long long got = ReadSome(descriptor, buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > cap) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t cap) {
    const int descriptor = OpenForReading(path);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> bytes = ReadOpen(descriptor, cap);
    CloseFile(descriptor);
    return bytes;
}
