// SPDX-License-Identifier: MIT
// The programs carry text as UTF-8; the system's wide ("W") calls want UTF-16. Text that is
// not valid UTF-8 comes out with U+FFFD where it breaks, as the system converts it.
#pragma once
#include <string>
#include <string_view>

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
