// SPDX-License-Identifier: MIT
// A status reply turned into the text the game keeps of it.
#include "model/reply_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

std::optional<std::string> ReplyNumberText(const std::string& reply) {
    const auto first = reply.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = reply.find_last_not_of(" \t");
    // Positions and lengths are plain whole numbers, asked for every frame: written as they
    // come, less leading zeros, when that is what the general reading below would give.
    const std::string_view trimmed = std::string_view(reply).substr(first, last - first + 1);
    if (trimmed.find_first_not_of("0123456789") == std::string_view::npos) {
        const auto significant = trimmed.find_first_not_of('0');
        if (significant == std::string_view::npos) return " 0";
        if (trimmed.size() - significant <= 15) return " " + std::string(trimmed.substr(significant));
    }
    const std::string digits(trimmed);
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.15g", value);
    // A number that is not negative is written with a leading blank.
    return value < 0 ? std::string(text) : " " + std::string(text);
}
