// SPDX-License-Identifier: MIT
// Desktop entry text, with the entry format's two layers of escaping.
#include "menu_entry.h"

namespace {

// The format's string escapes, applied to a whole value.
std::string EscapeValue(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// Inside a double-quoted Exec argument these four need a backslash, and "%" is doubled.
std::string QuoteArgument(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string ExecArgument(const std::string& path) { return EscapeValue(QuoteArgument(path)); }

std::string MenuEntryText(const std::filesystem::path& game) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Emberquiver\n"
           "Comment=Set the city on fire and keep clear of the police\n"
           "Exec=" + ExecArgument(game.string()) + "\n"
           "Path=" + EscapeValue(game.parent_path().string()) + "\n"
           "Icon=applications-games\n"
           "Terminal=false\n"
           "Categories=Game;ArcadeGame;\n";
}
