// SPDX-License-Identifier: MIT
// A string as JSON writes it: quotes, backslashes and control characters escaped, every other
// byte as it is (UTF-8 passes through). The simulator's dump and the web page's data use it.
#pragma once
#include <cstdio>
#include <string>

inline std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}
