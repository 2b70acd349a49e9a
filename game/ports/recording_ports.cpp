// SPDX-License-Identifier: MIT
// The recording ports' answers.
#include "ports/recording_ports.h"

bool CannedMedia::Send(const std::string& command, std::string& reply) {
    // An exact match of the whole command wins over every other rule.
    const auto found = replies.find(command);
    if (found != replies.end()) {
        reply = found->second;
        return true;
    }
    reply.clear();
    // rfind at position 0 is a prefix test, so "status ..." commands without an entry fail even
    // when succeedWithoutReply holds.
    return succeedWithoutReply && command.rfind("status", 0) != 0;
}

bool RecordingMedia::Send(const std::string& command, std::string& reply) {
    // Recorded before it is passed on, so a failing command is still logged.
    commands.push_back(command);
    return inner_ ? inner_->Send(command, reply) : CannedMedia::Send(command, reply);
}

double ScriptedRandom::Next() {
    // Once the queue runs dry, every call returns fallback.
    if (queue.empty()) return fallback;
    const double r = queue.front();
    queue.pop_front();
    return r;
}
