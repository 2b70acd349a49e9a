// SPDX-License-Identifier: MIT
// Ordered JSON output for the simulator's dump.
#include "json_writer.h"

#include <cmath>
#include <cstdio>

// Writes what comes before every value or opener: a comma unless this is the first item in its
// object or array, then the quoted key and a colon when a key is given (array items pass null). It
// then sets needComma_, so the next item at this level is separated from this one.
void JsonWriter::Key(const char* key) {
    if (needComma_) text_ += ',';
    if (key) text_ += JsonQuote(key) + ':';
    needComma_ = true;
}

// Opening resets needComma_ so the first member gets no leading comma; closing sets it so that the
// next sibling does.
JsonWriter& JsonWriter::BeginObject(const char* key) { Key(key); text_ += '{'; needComma_ = false; return *this; }
JsonWriter& JsonWriter::EndObject() { text_ += '}'; needComma_ = true; return *this; }
JsonWriter& JsonWriter::BeginArray(const char* key) { Key(key); text_ += '['; needComma_ = false; return *this; }
JsonWriter& JsonWriter::EndArray() { text_ += ']'; needComma_ = true; return *this; }

JsonWriter& JsonWriter::Number(const char* key, std::int64_t value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(const char* key, double value) {
    Key(key);
    char buffer[32];
    // Whole numbers below 1e15 print with no fraction, e.g. 42.0 as "42"; any other value prints
    // with 17 significant digits so it reads back exactly, e.g. 0.1 as 0.10000000000000001.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    text_ += buffer;
    return *this;
}

JsonWriter& JsonWriter::OptionalNumber(const char* key, const std::optional<std::int64_t>& value) {
    // An absent value still writes its key, with null as the value.
    if (value) return Number(key, *value);
    Key(key);
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Bool(const char* key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::String(const char* key, const std::string& value) {
    Key(key);
    text_ += JsonQuote(value);
    return *this;
}
