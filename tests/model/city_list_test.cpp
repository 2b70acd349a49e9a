// SPDX-License-Identifier: MIT
// The city list's insertion place, in-place replacement and removal, and the occupancy text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "model/city_list.h"

namespace {
using Entries = std::vector<std::string>;

// ListOf builds the list through Add alone, so each entry lands where Add's search puts it and
// nothing is sorted here.
CityList ListOf(const Entries& entries) {
    CityList list;
    for (const auto& entry : entries) list.Add(entry);
    return list;
}

// EntriesOf reads indexes 0 to Count()-1, so the vector shows the stored order exactly as the list
// holds it.
Entries EntriesOf(const CityList& list) {
    Entries entries;
    for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Read(i));
    return entries;
}

// An entry is seven characters: a layer digit, a two-digit row, a two-digit column and a two-digit
// state. The test below reads "2071203" as layer 2, row 7, column 12, state 3.
struct AddCase {
    const char* name;
    Entries before;   // laid out by Add and Replace as a game would
    int ruinAt;       // index whose layer digit turned to 1 in place, or -1
    std::string added;
    Entries after;
};

// GoogleTest calls PrintTo for a parameter in failure messages, so a failing case shows only its
// name.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddPlace : public ::testing::TestWithParam<AddCase> {};

// The ruin is made after the list is built, so Add probes the entries as they now stand. For
// example, "2080545" at index 1 becomes "1080545" and keeps its slot.
TEST_P(AddPlace, ProbesTheEntriesAsTheyStand) {
    const AddCase& c = GetParam();
    CityList list = ListOf(c.before);
    // Only the first character is swapped, so the row, column and state stay as they were.
    if (c.ruinAt >= 0) list.Replace(c.ruinAt, "1" + list.Read(c.ruinAt).substr(1));
    list.Add(c.added);
    EXPECT_EQ(EntriesOf(list), c.after);
}

// The last lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    CityList, AddPlace,
    ::testing::Values(
        AddCase{"Empty", {}, -1, "2071203", {"2071203"}},
        AddCase{"AtTheEnd", {"2050301", "2090101"}, -1, "2120501", {"2050301", "2090101", "2120501"}},
        AddCase{"InTheMiddle", {"2050301", "2090101", "2120501"}, -1, "2070101",
                {"2050301", "2070101", "2090101", "2120501"}},
        // The ruin of row 8 takes the search to its right: row 3 lands behind row 8.
        AddCase{"BehindARuin", {"2050301", "2080545", "2090101"}, 1, "2030101",
                {"2050301", "1080545", "2030101", "2090101"}},
        // Here the first probe meets a larger entry and the search never sees the ruin;
        // a library lower bound would put the entry behind the ruin instead.
        AddCase{"BeforeARuinNeverProbed", {"2050101", "2090145"}, 1, "2030101",
                {"2030101", "2050101", "1090145"}}),
    [](const auto& info) { return info.param.name; });

// With no ruins in the list, Add must give the same order as a plain text sort of the entries it
// accepted. The fixed seed makes every run draw the same entries.
TEST(CityList, AddKeepsARowOrderedListInTextOrder) {
    std::mt19937 random(7);
    CityList list;
    Entries expected;
    for (int i = 0; i < 150; ++i) {
        // The entry has layer 2, row 1 to 26, column 1 to 14 and state 1 to 8. For example, row 3,
        // column 5, state 2 gives 2000000+30000+500+2 = "2030502". Fixed-width digits make text
        // order match number order.
        const std::string entry = std::to_string(2000000 + 10000 * (1 + random() % 26) + 100 * (1 + random() % 14) +
                                                 1 + random() % 8);
        // An entry whose first five characters (layer, row and column) are already in the list is
        // skipped. Each cell then appears once, and Add is never asked to order two entries for
        // the same cell.
        if (std::find_if(expected.begin(), expected.end(), [&](const std::string& e) {
                return e.substr(0, 5) == entry.substr(0, 5);
            }) != expected.end())
            continue;
        list.Add(entry);
        expected.push_back(entry);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntriesOf(list), expected);
}

// Replace leaves the new entry at index 1, even though "1080539" would sort first as text.
// Remove(0) then shifts the rest down by one.
TEST(CityList, ReplaceKeepsTheIndexAndRemoveClosesTheGap) {
    CityList list = ListOf({"2050301", "2080538", "2090101"});
    list.Replace(1, "1080539");
    EXPECT_EQ(EntriesOf(list), (Entries{"2050301", "1080539", "2090101"}));
    list.Remove(0);
    EXPECT_EQ(EntriesOf(list), (Entries{"1080539", "2090101"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// State reads both of the last digits, so "99" comes back as 99. CellCode is the row and column
// text.
TEST(CityList, ReadsTheFieldsOfAnEntry) {
    const CityEntry entry = "2071203";
    EXPECT_EQ(CityList::Layer(entry), 2);
    EXPECT_EQ(CityList::Row(entry), 7);
    EXPECT_EQ(CityList::Column(entry), 12);
    EXPECT_EQ(CityList::State(entry), 3);
    EXPECT_EQ(CityList::CellCode(entry), "0712");
    EXPECT_EQ(CityList::State("1080599"), 99);
}

// Reset drops any earlier marks and leaves the bare "..." frame. Each taken code is followed by
// "...", in the order it was marked.
TEST(OccupancyText, KeepsOneCodePerItemInTheOrderTheyCameIn) {
    OccupancyText compare;
    compare.MarkTaken("9999");
    compare.Reset();
    EXPECT_EQ(compare.Text(), "...");
    compare.MarkTaken("0712");
    compare.MarkTaken("2304");
    compare.MarkTaken("1207");
    EXPECT_EQ(compare.Text(), "...0712...2304...1207...");
    EXPECT_TRUE(compare.IsTaken("2304"));
    EXPECT_FALSE(compare.IsTaken("0512"));
    // Freeing a middle code closes the gap and leaves one "..." between its neighbours. Freeing a
    // code that was never taken changes nothing.
    compare.MarkFree("2304");
    EXPECT_EQ(compare.Text(), "...0712...1207...");
    compare.MarkFree("0512");
    EXPECT_EQ(compare.Text(), "...0712...1207...");
    compare.MarkFree("0712");
    compare.MarkFree("1207");
    EXPECT_EQ(compare.Text(), "...");
    EXPECT_FALSE(compare.IsTaken("0712"));
}
}  // namespace
