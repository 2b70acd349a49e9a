// SPDX-License-Identifier: MIT
// A small JSON writer that keeps keys in the order they are written.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "model/json_text.h"

// Builds the JSON in one string as the calls arrive, so keys come out in call order. Each call
// returns the writer for chaining, and Text is well formed only once every Begin has its matching
// End.
class JsonWriter {
public:
    JsonWriter& BeginObject(const char* key = nullptr);
    JsonWriter& EndObject();
    JsonWriter& BeginArray(const char* key = nullptr);
    JsonWriter& EndArray();
    JsonWriter& Number(const char* key, double value);
    JsonWriter& Number(const char* key, std::int64_t value);
    // Without this overload, an int argument would be ambiguous between the int64 and double
    // overloads.
    JsonWriter& Number(const char* key, int value) { return Number(key, static_cast<std::int64_t>(value)); }
    JsonWriter& OptionalNumber(const char* key, const std::optional<std::int64_t>& value);
    JsonWriter& Bool(const char* key, bool value);
    JsonWriter& String(const char* key, const std::string& value);
    const std::string& Text() const { return text_; }

private:
    void Key(const char* key);
    std::string text_;
    // Whether the next item at the current level needs a leading comma.
    bool needComma_ = false;
};

