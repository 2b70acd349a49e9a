// Small file helpers for the installer's tests.
#include "setup_doubles.h"

#include <fstream>
#include <sstream>
#include <sys/mount.h>

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::unique_ptr<TestMount> TestMount::SmallTmpfs(const fs::path& at, std::size_t bytes) {
    fs::create_directories(at);
    const std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) return nullptr;
    return std::unique_ptr<TestMount>(new TestMount(at));
}

std::unique_ptr<TestMount> TestMount::ReadOnly(const fs::path& folder) {
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return nullptr;
    std::unique_ptr<TestMount> bound(new TestMount(folder));
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return nullptr;
    return bound;
}

TestMount::~TestMount() { umount2(at_.c_str(), MNT_DETACH); }
