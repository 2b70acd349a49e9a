// SPDX-License-Identifier: MIT
// The command strings of the media control, taken apart, and the ones refused.
#include <gtest/gtest.h>

#include "ports/media_command.h"

namespace {

// For verbs other than Open, the expected path is empty.
struct ParseCase {
    const char* command;
    MediaVerb verb;
    const char* alias;
    const char* path;
};

// A path may hold spaces and even the word "type", as in "/srv/my type folder/Score.xfm". Keywords
// match in any case, and the alias comes back lower-cased ("Mid4" becomes "mid4"), while the path
// keeps its own case.
const ParseCase kGood[] = {
    {"open /opt/game/Music/Game.xfm type sequencer alias mid4", MediaVerb::Open, "mid4", "/opt/game/Music/Game.xfm"},
    {"open /home/me/Program Files/Ember Quiver/Music/Title.xfm type sequencer alias mid1", MediaVerb::Open, "mid1",
     "/home/me/Program Files/Ember Quiver/Music/Title.xfm"},
    {"open /srv/my type folder/Score.xfm type sequencer alias mid2", MediaVerb::Open, "mid2",
     "/srv/my type folder/Score.xfm"},
    {"open C:\\PROGRA~1\\EMBERQ~1\\Music\\GAMEOV~1.XFM type sequencer alias mid3", MediaVerb::Open, "mid3",
     "C:\\PROGRA~1\\EMBERQ~1\\Music\\GAMEOV~1.XFM"},
    {"OPEN /a/B.xfm TYPE Sequencer ALIAS Mid4", MediaVerb::Open, "mid4", "/a/B.xfm"},
    {"play mid4 from 0", MediaVerb::PlayFromStart, "mid4", ""},
    {"stop mid1", MediaVerb::Stop, "mid1", ""},
    {"close mid2", MediaVerb::Close, "mid2", ""},
    {"status mid4 length", MediaVerb::StatusLength, "mid4", ""},
    {"status mid4 position", MediaVerb::StatusPosition, "mid4", ""},
    {"Status MID4 Position", MediaVerb::StatusPosition, "mid4", ""},
    {"PLAY Mid4 FROM 0", MediaVerb::PlayFromStart, "mid4", ""},
};

// The refused commands include an empty path, a device other than the sequencer, and a missing or
// extra word. Also refused are play from anything but 0 or with a range, status asking for
// anything but length or position, and any other verb.
const char* const kBad[] = {
    "",
    "open  type sequencer alias mid1",           // a missing file gives no short path
    "open /a/B.xfm type waveaudio alias mid1",   // only the sequencer is here
    "open /a/B.xfm type sequencer",
    "open /a/B.xfm type sequencer alias",
    "open /a/B.xfm alias mid1",
    "open /a/B.xfm type sequencer alias mid1 wait",
    "play mid4",
    "play mid4 from 10",
    "play mid4 from 0 to 100",
    "stop",
    "stop mid1 mid2",
    "status mid4",
    "status mid4 mode",
    "pause mid4",
    "seek mid4 to start",
};

}  // namespace

// ASSERT_TRUE ends the whole test at the first command that fails to parse, so the value is never
// read when it is empty.
TEST(MediaCommand, ParsesEveryCommandTheGameSends) {
    for (const ParseCase& c : kGood) {
        const auto parsed = ParseMediaCommand(c.command);
        ASSERT_TRUE(parsed.has_value()) << c.command;
        EXPECT_EQ(parsed->verb, c.verb) << c.command;
        EXPECT_EQ(parsed->alias, c.alias) << c.command;
        EXPECT_EQ(parsed->path, c.path) << c.command;
    }
}

// The quotes around the command make the empty command visible in a failure message.
TEST(MediaCommand, RefusesBadCommands) {
    for (const char* command : kBad) EXPECT_FALSE(ParseMediaCommand(command).has_value()) << '"' << command << '"';
}
