// SPDX-License-Identifier: MIT
// Fuzz target: the parser every media control reads the game's commands with. Whatever
// string arrives, a command it accepts names a lower-case alias of one word, and writing
// the command out again reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "ports/media_command.h"

namespace {

std::string Written(const MediaCommand& c) {
    switch (c.verb) {
    case MediaVerb::Open: return "open " + c.path + " type sequencer alias " + c.alias;
    case MediaVerb::PlayFromStart: return "play " + c.alias + " from 0";
    case MediaVerb::Stop: return "stop " + c.alias;
    case MediaVerb::Close: return "close " + c.alias;
    case MediaVerb::StatusLength: return "status " + c.alias + " length";
    case MediaVerb::StatusPosition: return "status " + c.alias + " position";
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view command(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseMediaCommand(command);
    if (!parsed) return 0;
    FUZZ_CHECK(!parsed->alias.empty() && parsed->alias.find(' ') == std::string::npos);
    for (const char c : parsed->alias) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    FUZZ_CHECK(parsed->verb == MediaVerb::Open || parsed->path.empty());
    const auto again = ParseMediaCommand(Written(*parsed));
    FUZZ_CHECK(again && again->verb == parsed->verb && again->alias == parsed->alias && again->path == parsed->path);
    return 0;
}
