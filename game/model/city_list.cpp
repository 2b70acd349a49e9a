// SPDX-License-Identifier: MIT
// The two city containers and their operations.
#include "model/city_list.h"

// Strings compare lexicographically, so the search stops at the first entry not below the new one,
// and a duplicate goes before its equals. Adding "2030401" to ["1010101", "3050502"] lands at
// index 1.
void CityList::Add(const CityEntry& entry) {
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (entries_[static_cast<std::size_t>(mid)] < entry)
            low = mid + 1;
        else
            high = mid - 1;
    }
    entries_.insert(entries_.begin() + low, entry);
}

// Only the first match goes: seven characters, the "..." and the four-digit code. The code's
// trailing "..." stays behind as the separator for the next item.
void OccupancyText::MarkFree(const std::string& code) {
    const auto at = text_.find("..." + code);
    if (at != std::string::npos) text_.erase(at, 7);
}
