// SPDX-License-Identifier: MIT
// Fuzz target: the simulator's script reader. Any bytes are read without a crash, and every
// line it accepts is one the simulator can finish: a wait of at most a day, a key code of
// 16 bits, lines numbered in order, a picture named by the words after its verb; and the
// total of the waits is counted without overflow.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ScriptLine> lines;
    int badLine = 0;
    std::string badText;
    const bool good = ParseScript(in, lines, badLine, badText);
    FUZZ_CHECK(good || badLine > 0);
    int previous = 0;
    for (const ScriptLine& line : lines) {
        FUZZ_CHECK(line.lineNumber > previous);
        previous = line.lineNumber;
        if (line.kind == ScriptLine::Kind::Wait) FUZZ_CHECK(line.number >= 0 && line.number <= kLongestWaitMs);
        if (line.kind == ScriptLine::Kind::Key) FUZZ_CHECK(line.number >= 0 && line.number <= 65535);
        if (line.kind == ScriptLine::Kind::Picture) {
            FUZZ_CHECK(!line.file.empty());
            FUZZ_CHECK(line.file.find_first_of(" \t\n\v\f\r") != 0);
            FUZZ_CHECK(line.file.find_last_of(" \t\r") != line.file.size() - 1);
        }
    }
    const std::int64_t total = TotalWaitMs(lines);
    FUZZ_CHECK(total >= 0 && total <= kLongestScriptMs + kLongestWaitMs);
    return 0;
}
