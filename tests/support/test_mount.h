// SPDX-License-Identifier: MIT
// A file system mounted for one test and detached when the test ends: a small tmpfs that
// fills up, or a folder bound read-only onto itself. Empty where the test may not mount
// (not root, or no mount namespace of its own); such tests skip. Header only, like
// temp_folder.h, so that every test program can have it.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mount.h>

class TestMount {
public:
    static std::unique_ptr<TestMount> SmallTmpfs(const std::filesystem::path& at, std::size_t bytes) {
        std::filesystem::create_directories(at);
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) return nullptr;
        return std::unique_ptr<TestMount>(new TestMount(at));
    }
    static std::unique_ptr<TestMount> ReadOnly(const std::filesystem::path& folder) {
        if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return nullptr;
        std::unique_ptr<TestMount> bound(new TestMount(folder));
        if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return nullptr;
        return bound;
    }
    ~TestMount() { umount2(at_.c_str(), MNT_DETACH); }
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

private:
    explicit TestMount(std::filesystem::path at) : at_(std::move(at)) {}
    std::filesystem::path at_;
};
