// Short paths where there are none: the path itself, or nothing for a missing file.
#include "short_path.h"

#include <filesystem>

std::string ExistingPathShortPath::ShortPath(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) ? path : std::string();
}
