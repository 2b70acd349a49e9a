// SPDX-License-Identifier: MIT
// UTF-8 and UTF-16 both ways: names in any language, characters beyond the first 65,536
// (two UTF-16 units), a zero inside the text, and bytes that are no UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "wide_text.h"

namespace {

struct TextCase {
    const char* what;
    std::string utf8;
    std::wstring wide;
    bool roundTrip;  // false: the UTF-8 is broken, and comes back with U+FFFD in its place
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

class WideText : public ::testing::TestWithParam<TextCase> {};

TEST_P(WideText, ConvertsBothWays) {
    const TextCase& c = GetParam();
    EXPECT_EQ(Widen(c.utf8), c.wide);
    EXPECT_EQ(Narrow(c.wide), c.roundTrip ? c.utf8 : "\xEF\xBF\xBD");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WideText,
    ::testing::Values(TextCase{"empty", "", L"", true}, TextCase{"plain", "Score.hsc", L"Score.hsc", true},
                      TextCase{"accented", "Zo\xC3\xAB", L"Zo\u00EB", true},
                      TextCase{"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", L"\u65E5\u672C", true},
                      TextCase{"a fire beyond the first plane", "\xF0\x9F\x94\xA5", std::wstring{wchar_t(0xD83D), wchar_t(0xDD25)},
                               true},
                      TextCase{"a zero inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3), true},
                      TextCase{"a byte that is no UTF-8", "\xFF", L"\uFFFD", false}));

// The command line's arguments arrive as the system's zero-ended strings.
TEST(WideTextOfTheSystem, AZeroEndedStringEndsAtItsZero) {
    const wchar_t argument[] = L"C:\\Spiele\\Zo\u00EB\\game.txt";
    EXPECT_EQ(Narrow(argument), "C:\\Spiele\\Zo\xC3\xAB\\game.txt");
}

}  // namespace
