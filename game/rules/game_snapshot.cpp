// SPDX-License-Identifier: MIT
// The snapshot's text form. Numbers go through to_chars/from_chars, so the text is the same
// in every locale and a fractional width comes back to the same bit.
#include "rules/game_snapshot.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>
#include <type_traits>
#include <variant>

namespace {
// The first line of every text must match this exactly, or ParseSnapshot refuses it before reading
// any field.
constexpr const char* kHeader = "emberquiver-snapshot 1";

// Binds a menu line's name to its bool in MenuChecks, so writing and reading walk the same table.
struct MenuField {
    const char* name;
    bool MenuChecks::*member;
};
// The order here is the order of the menu lines written. The count also enters ParseSnapshot's
// expected total.
constexpr std::array<MenuField, 4> kMenuFields{{
    {"SoundMenu", &MenuChecks::SoundMenu},
    {"MusicMenu", &MenuChecks::MusicMenu},
    {"TurboMenu", &MenuChecks::TurboMenu},
    {"FPSMenu", &MenuChecks::FPSMenu},
}};

// With no format argument, to_chars writes the shortest text that reads back to the same value,
// whatever the locale. The whole text fits in 32 bytes, whether it is an integer or the shortest
// form of a double.
template <typename Number>
std::string NumberText(Number value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A word is accepted only if from_chars reads all of it without error. A leading blank, a plus
// sign, trailing characters, an empty word or a value outside Number's range all fail.
template <typename Number>
bool ParseWhole(const std::string& word, Number& value) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

#if !defined(__cpp_lib_to_chars)
// A C++ library without to_chars/from_chars for floating point (the web build's libc++): the
// same text by hand. The shortest digits that read back to the same bit, then whichever of
// the fixed and the scientific form is shorter, the fixed one on a tie, as to_chars writes.
template <>
std::string NumberText(double value) {
    // Special values are written the way to_chars writes them, and zero keeps its sign.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[400];
    // Precision p gives p significant digits, and the first p that strtod reads back to the same
    // value wins; 17 digits suffice for any double. For 0.1 the loop stops at once with "1e-01".
    for (int precision = 1;; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (std::strtod(buffer, nullptr) == value || precision == 17) break;
    }
    // buffer: [-]d[.ddd]e±XX
    std::string text(buffer);
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    // This keeps the mantissa's digits without sign or point, then drops trailing zeros:
    // "1.50e+00" leaves "15".
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    // Scientific form has one digit, the rest after a point, and a signed exponent of at least two
    // digits: digits "15" with exponent 0 give "1.5e+00".
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += tail;

    // With digits "15": exponent -2 gives "0.015", and exponent 0 gives "1.5", which beats
    // "1.5e+00" on length. Exponent 2 makes a whole number, written by the branch below as "150".
    std::string fixed;
    if (exponent < 0) fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    else if (exponent + 1 >= n) {
        // A whole number: to_chars writes its exact value (beyond 2^53 not the shortest digits padded).
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
        // The sign is left out here and added back once, on return.
        fixed = buffer;
    }
    else fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));

    // On a tie the fixed form wins. 1e+20 comes out scientific, because its fixed form has 21
    // digits.
    return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <>
bool ParseWhole(const std::string& word, double& value) {
    // from_chars takes no blank, no plus sign and no hexadecimal prefix; strtod would.
    const std::size_t first = !word.empty() && word[0] == '-' ? 1 : 0;
    // These checks refuse what strtod accepts but from_chars does not: an empty word or a lone
    // "-", a leading space, a plus sign, a second minus sign, and a 0x prefix.
    if (word.size() <= first || std::isspace(static_cast<unsigned char>(word[0])) || word[first] == '+' ||
        word[first] == '-' || (word.size() > first + 1 && word[first] == '0' && (word[first + 1] == 'x' || word[first + 1] == 'X')))
        return false;
    // errno is cleared so that an ERANGE seen afterwards comes from this strtod call.
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(word.c_str(), &end);
    // Out of range is too large or so small it reads as zero; a subnormal number reads.
    if (end != word.c_str() + word.size() || (errno == ERANGE && (read == 0 || std::isinf(read)))) return false;
    value = read;
    return true;
}
#endif

// The words of a line: plain words and quoted texts.
bool Words(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::size_t at = 0;
    // Runs of spaces are skipped, and an empty line yields no words and true. A quoted text must
    // end the line or be followed by a space, so "a"b fails.
    while (true) {
        while (at < line.size() && line[at] == ' ') ++at;
        if (at == line.size()) return true;
        std::string word;
        if (line[at] == '"') {
            if (!UnquoteSnapshotText(line, at, word)) return false;
            if (at < line.size() && line[at] != ' ') return false;
        } else {
            // A plain word runs to the next space or to the end of the line. A quote inside a
            // plain word stays an ordinary character.
            const std::size_t end = line.find(' ', at);
            word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? line.size() : end;
        }
        words.push_back(std::move(word));
    }
}

// Only the exact words "0" and "1" are flags.
bool ParseFlag(const std::string& word, bool& value) {
    if (word != "0" && word != "1") return false;
    value = word == "1";
    return true;
}

// Writes one GameState field according to its member type: a number as digits, an empty Variant as
// the word empty, and a text always quoted.
struct FieldText {
    const GameState& state;
    std::string operator()(Int16 GameState::*field) const { return NumberText(state.*field); }
    std::string operator()(Variant GameState::*field) const {
        const Variant& v = state.*field;
        return v.Empty() ? "empty" : NumberText(v.Value());
    }
    std::string operator()(std::string GameState::*field) const { return QuoteSnapshotText(state.*field); }
};

// The reverse of FieldText. quoted tells whether the line held a quote, so a number field refuses
// a value that was written in quotes. A text field takes the word in either form. A Variant takes
// "empty" or any whole number that fits 64 bits.
struct SetFieldText {
    GameState& state;
    const std::string& value;
    bool quoted;
    bool operator()(Int16 GameState::*field) const { return !quoted && ParseWhole(value, state.*field); }
    bool operator()(Variant GameState::*field) const {
        if (quoted) return false;
        if (value == "empty") {
            (state.*field).Clear();
            return true;
        }
        std::int64_t number = 0;
        if (!ParseWhole(value, number)) return false;
        state.*field = number;
        return true;
    }
    bool operator()(std::string GameState::*field) const {
        state.*field = value;
        return true;
    }
};

// These are linear searches by exact name. A null result for an unknown name makes the caller
// refuse the line.
const GameStateField* StateField(const std::string& name) {
    for (const GameStateField& field : kGameStateFields)
        if (name == field.name) return &field;
    return nullptr;
}

const ControlField* ControlFieldNamed(const std::string& name) {
    for (const ControlField& field : kControlFields)
        if (name == field.name) return &field;
    return nullptr;
}

const MenuField* MenuFieldNamed(const std::string& name) {
    for (const MenuField& field : kMenuFields)
        if (name == field.name) return &field;
    return nullptr;
}
}  // namespace

// Examples: a tab becomes \t, byte 1 becomes \x01 and byte 127 becomes \x7f. Bytes from 128 up
// pass through unchanged; the unsigned char keeps the hex split in range.
std::string QuoteSnapshotText(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + '"';
}

// Success leaves at just past the closing quote. An unknown escape, a backslash at the end of the
// line or a missing closing quote all fail.
bool UnquoteSnapshotText(const std::string& line, std::size_t& at, std::string& text) {
    if (at >= line.size() || line[at] != '"') return false;
    text.clear();
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            at = i + 1;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == line.size()) return false;
        switch (line[i]) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'x': {
            // \x needs exactly two hex digits, and from_chars must consume both. "\x4" followed by
            // the closing quote stops after one digit and fails.
            if (i + 2 >= line.size()) return false;
            unsigned value = 0;
            const auto result = std::from_chars(line.data() + i + 1, line.data() + i + 3, value, 16);
            if (result.ec != std::errc() || result.ptr != line.data() + i + 3) return false;
            text += static_cast<char>(value);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return false;  // no closing quote
}

// The value counts as unquoted: a text field takes it as it stands, and an Int16 field refuses a
// number out of its range, such as 40000.
bool GameSnapshot::SetField(const std::string& name, const std::string& value) {
    const GameStateField* field = StateField(name);
    return field && std::visit(SetFieldText{state, value, false}, field->member);
}

// Lines come in a fixed order: header, now, state fields in table order, city entries, compare,
// controls, timers, menu checks, drawings, then the four single lines and end.
std::string SnapshotText(const GameSnapshot& s) {
    std::ostringstream out;
    out << kHeader << '\n' << "now " << NumberText(s.timers.Now()) << '\n';
    for (const GameStateField& field : kGameStateFields)
        out << "state " << field.name << ' ' << std::visit(FieldText{s.state}, field.member) << '\n';
    for (const CityEntry& entry : s.city.Entries()) out << "city " << QuoteSnapshotText(entry) << '\n';
    out << "compare " << QuoteSnapshotText(s.compare.Text()) << '\n';
    for (const ControlField& field : kControlFields) {
        const Control& c = s.controls.*field.member;
        out << "control " << field.name << ' ' << (c.visible ? 1 : 0) << ' ' << QuoteSnapshotText(c.caption) << ' '
            << NumberText(c.left) << ' ' << NumberText(c.top) << ' ' << NumberText(c.width) << ' '
            << NumberText(c.height) << '\n';
    }
    // Each timer is written under its number, which ParseSnapshot uses to pick the timer's slot.
    for (const Timer timer : kAllTimers) {
        out << "timer " << TimerNumber(timer) << ' ' << (s.timers.Enabled(timer) ? 1 : 0) << ' '
            << NumberText(s.timers.Interval(timer)) << ' ' << NumberText(s.timers.Due(timer)) << '\n';
    }
    for (const MenuField& field : kMenuFields) out << "menu " << field.name << ' ' << (s.menu.*field.member ? 1 : 0) << '\n';
    for (const SnapshotDrawing& d : s.drawings) {
        out << "drawing " << d.set << ' ' << NumberText(d.index) << ' ' << NumberText(d.x) << ' ' << NumberText(d.y)
            << ' ' << (d.style == DrawStyle::Opaque ? "opaque" : "transparent") << '\n';
    }
    out << "highscore " << QuoteSnapshotText(s.highscore) << '\n';
    out << "ended " << (s.ended ? 1 : 0) << '\n';
    out << "refresh " << (s.mapRefresh ? 1 : 0) << '\n';
    out << "random " << QuoteSnapshotText(s.random) << '\n';
    out << "end\n";
    return out.str();
}

// Everything is built into local values, and result is assigned only on success, so a failed parse
// leaves the caller's snapshot unchanged.
bool ParseSnapshot(const std::string& text, GameSnapshot& result, std::string& error) {
    GameSnapshot s;
    std::vector<CityEntry> city;
    std::int64_t now = 0;
    std::array<WindowTimer, kTimerCount> timers{};
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> w;
    // Keys are "now", "compare" and the like, or the kind and name together, such as "state
    // Lives". A second insert reports a repeat.
    std::set<std::string> seen;  // each field but the lists once
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    // A trailing carriage return is removed before the header is compared. An empty text fails
    // here too.
    if (std::getline(in, line) && !line.empty() && line.back() == '\r') line.pop_back();
    if (!in || line != kHeader) {
        error = "not a saved game (its first line should be \"" + std::string(kHeader) + "\")";
        return false;
    }
    number = 1;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a text copied through another system
        // Nothing may follow "end", not even a blank line.
        if (ended) return fail("text after the end");
        // A blank line yields no words and is refused.
        if (!Words(line, w) || w.empty()) return fail("cannot read \"" + line + "\"");
        const std::string& key = w[0];
        auto once = [&](const std::string& name) { return seen.insert(name).second; };
        bool ok = false;
        if (key == "end" && w.size() == 1) {
            ended = ok = true;
        } else if (key == "now" && w.size() == 2) {
            ok = once(key) && ParseWhole(w[1], now);
        } else if (key == "state" && w.size() == 3) {
            const GameStateField* field = StateField(w[1]);
            // A quote anywhere on the line makes a number field refuse the value.
            const bool quoted = line.find('"') != std::string::npos;
            ok = field && once(key + ' ' + w[1]) && std::visit(SetFieldText{s.state, w[2], quoted}, field->member);
        } else if (key == "city" && w.size() == 2) {
            // City lines are kept in order, any number of them including none. They are not
            // recorded in seen.
            city.push_back(w[1]);
            ok = true;
        } else if (key == "compare" && w.size() == 2) {
            s.compare.SetText(w[1]);
            ok = once(key);
        } else if (key == "control" && w.size() == 8) {
            if (const ControlField* field = ControlFieldNamed(w[1])) {
                Control& c = s.controls.*field->member;
                c.caption = w[3];
                // The line holds a name, a visibility flag, the caption, then left, top, width and
                // height.
                ok = once(key + ' ' + w[1]) && ParseFlag(w[2], c.visible) && ParseWhole(w[4], c.left) &&
                     ParseWhole(w[5], c.top) && ParseWhole(w[6], c.width) && ParseWhole(w[7], c.height);
            }
        } else if (key == "timer" && w.size() == 5) {
            int n = 0;
            // The number must lie from 1 to kTimerCount and selects slot n-1.
            if (ParseWhole(w[1], n) && n >= 1 && n <= kTimerCount) {
                WindowTimer& t = timers[static_cast<std::size_t>(n - 1)];
                ok = once(key + ' ' + w[1]) && ParseFlag(w[2], t.enabled) && ParseWhole(w[3], t.interval) &&
                     ParseWhole(w[4], t.due);
            }
        } else if (key == "menu" && w.size() == 3) {
            const MenuField* field = MenuFieldNamed(w[1]);
            ok = field && once(key + ' ' + w[1]) && ParseFlag(w[2], s.menu.*field->member);
        } else if (key == "drawing" && w.size() == 6) {
            SnapshotDrawing d;
            d.set = w[1];
            ok = ParseWhole(w[2], d.index) && ParseWhole(w[3], d.x) && ParseWhole(w[4], d.y) &&
                 (w[5] == "opaque" || w[5] == "transparent");
            d.style = w[5] == "opaque" ? DrawStyle::Opaque : DrawStyle::Transparent;
            if (ok) s.drawings.push_back(d);
        } else if (key == "highscore" && w.size() == 2) {
            s.highscore = w[1];
            ok = once(key);
        } else if ((key == "ended" || key == "refresh") && w.size() == 2) {
            // Both flags share this branch; the key chooses which bool receives the value.
            ok = once(key) && ParseFlag(w[1], key == "ended" ? s.ended : s.mapRefresh);
        } else if (key == "random" && w.size() == 2) {
            s.random = w[1];
            ok = once(key);
        }
        // This catches an unknown key, a wrong word count, an unknown name, a repeated field or a
        // bad value.
        if (!ok) return fail("not a field of a saved game, or a repeated one: \"" + line + "\"");
    }
    if (!ended) return fail("the text ends before its \"end\" line");
    // Each once-only key counts one: now, every state field, compare, every control, every timer,
    // every menu check, and the four single lines. With 39 state fields and 4 menu checks, that is
    // 1+39+1+controls+timers+4+4.
    const std::size_t expected = 1 + kGameStateFields.size() + 1 + kControlFields.size() + kTimerCount +
                                 kMenuFields.size() + 4;
    // Unknown names and repeats were refused earlier, so a total that falls short means a field is
    // missing.
    if (seen.size() != expected) return fail("fields are missing");
    s.city.SetEntries(std::move(city));
    // The clock time and the timers go in only after every line has been read, each timer from its
    // number's slot.
    s.timers.SetNow(now);
    for (const Timer timer : kAllTimers) {
        const WindowTimer& t = timers[static_cast<std::size_t>(TimerNumber(timer) - 1)];
        s.timers.Set(timer, t);
    }
    result = std::move(s);
    return true;
}
