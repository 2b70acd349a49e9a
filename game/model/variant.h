// SPDX-License-Identifier: MIT
// A whole number that is empty until first set. Empty counts as 0 in sums and
// comparisons and as no characters in text; it holds 64 bits, so a score never
// overflows in play.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

class Variant {
public:
    Variant() = default;
    Variant(std::int64_t value) : value_(value) {}

    bool Empty() const { return !value_.has_value(); }
    std::int64_t Value() const { return value_.value_or(0); }
    const std::optional<std::int64_t>& Raw() const { return value_; }
    void Clear() { value_.reset(); }

    Variant& operator=(std::int64_t value) { value_ = value; return *this; }
    Variant& operator+=(std::int64_t delta) { value_ = Value() + delta; return *this; }
    Variant& operator-=(std::int64_t delta) { value_ = Value() - delta; return *this; }
    operator std::int64_t() const { return Value(); }

    // Decimal digits without blanks; "" while empty.
    std::string Text() const { return value_ ? std::to_string(*value_) : std::string(); }

private:
    std::optional<std::int64_t> value_;
};
