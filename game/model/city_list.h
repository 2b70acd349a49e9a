// SPDX-License-Identifier: MIT
// The city: one seven-digit entry per building, fire or ruin, kept in the order that
// the insertion search gives, and the occupancy text of the cells that are taken.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Layer digit, row, column and kind or burn state, e.g. "2071203".
using CityEntry = std::string;

// The last two digits of an entry: a building's kind (1 to 8) below the first fire state,
// then nine frames of flames, then the ruin until it is cleared away.
inline constexpr int kFirstFire = 30;
inline constexpr int kFirstRuin = 39;  // from here the entry lies on the ruin layer
inline constexpr int kLastRuin = 99;   // a ruin this old is cleared away

class CityList {
public:
    // Inserts at the place a binary search over the entries as they stand finds; the
    // list is never sorted first, so a ruin left among buildings steers the search.
    void Add(const CityEntry& entry);
    int Count() const { return static_cast<int>(entries_.size()); }
    const CityEntry& Read(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    void Replace(int index, const CityEntry& entry) { entries_[static_cast<std::size_t>(index)] = entry; }
    void Remove(int index) { entries_.erase(entries_.begin() + index); }
    void Clear() { entries_.clear(); }
    const std::vector<CityEntry>& Entries() const { return entries_; }
    // The list as a saved game holds it, order and all.
    void SetEntries(std::vector<CityEntry> entries) { entries_ = std::move(entries); }

    static int Layer(const CityEntry& entry) { return entry[0] - '0'; }
    static int Row(const CityEntry& entry) { return TwoDigits(entry, 1); }
    static int Column(const CityEntry& entry) { return TwoDigits(entry, 3); }
    static int State(const CityEntry& entry) { return TwoDigits(entry, 5); }
    static std::string CellCode(const CityEntry& entry) { return entry.substr(1, 4); }

private:
    static int TwoDigits(const CityEntry& entry, std::size_t at) {
        return (entry[at] - '0') * 10 + (entry[at + 1] - '0');
    }
    std::vector<CityEntry> entries_;
};

// "..." followed by a four-digit cell code and "..." for every item, in the order the
// items came in.
class OccupancyText {
public:
    void Reset() { text_ = "..."; }
    bool IsTaken(const std::string& code) const { return text_.find("..." + code) != std::string::npos; }
    void MarkTaken(const std::string& code) { text_ += code + "..."; }
    void MarkFree(const std::string& code);
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_ = "...";
};
