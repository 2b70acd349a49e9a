// Simulated sequencer tunes for the simulator and replays.
#include "sim_media.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}
}  // namespace

// A stopped tune reports the position held when it stopped. A playing one reports its elapsed time
// on the virtual clock, capped at the tune length: started at 1000, with now at 5000 and a 3000 ms
// tune, it gives 3000.
std::int64_t SimulatedMedia::Position(const Tune& tune) const {
    if (!tune.playing) return tune.held;
    return std::min(tuneMs_, now_() - tune.startedAt);
}

// "open PATH type sequencer alias A": the path is everything between "open " and " type ".
bool SimulatedMedia::Open(const std::string& command) {
    // rfind finds the last " type ", so a path that itself holds " type " still splits; typeAt
    // below 5 leaves no room for a path after "open ".
    const auto typeAt = command.rfind(" type ");
    if (typeAt == std::string::npos || typeAt < 5) return false;
    const std::string path = command.substr(5, typeAt - 5);
    const auto rest = Words(command.substr(typeAt + 6));
    if (rest.size() != 3 || rest[0] != "sequencer" || rest[1] != "alias") return false;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    // An alias that is already open is refused, since emplace keeps the existing tune and reports
    // false.
    return tunes_.emplace(rest[2], Tune{}).second;
}

bool SimulatedMedia::Send(const std::string& command, std::string& reply) {
    reply.clear();
    // Every other command names the alias as its second word.
    if (command.rfind("open ", 0) == 0) return Open(command);
    const auto words = Words(command);
    if (words.size() < 2) return false;
    const auto found = tunes_.find(words[1]);
    if (found == tunes_.end()) return false;
    Tune& tune = found->second;
    const std::string& verb = words[0];
    // Only "play A from 0" is understood; it restarts the tune at the current time.
    if (verb == "play" && words.size() == 4 && words[2] == "from" && words[3] == "0") {
        tune = Tune{true, now_(), 0};
    } else if (verb == "stop" && words.size() == 2) {
        // The position is taken before playing is cleared, since Position reads that flag.
        tune.held = Position(tune);
        tune.playing = false;
    } else if (verb == "close" && words.size() == 2) {
        tunes_.erase(found);
    } else if (verb == "status" && words.size() == 3 && words[2] == "length") {
        reply = std::to_string(tuneMs_);
    } else if (verb == "status" && words.size() == 3 && words[2] == "position") {
        reply = std::to_string(Position(tune));
    } else {
        return false;
    }
    return true;
}
