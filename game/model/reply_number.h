// SPDX-License-Identifier: MIT
// The media control's status replies as the game reads them: a number taken from the reply's
// text and written back as text, the way the game's language writes a number.
#pragma once
#include <optional>
#include <string>

// The reply read as a number and written back with a leading blank when it is not
// negative; nullopt when the reply holds no number.
std::optional<std::string> ReplyNumberText(const std::string& reply);
