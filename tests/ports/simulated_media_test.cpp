// SPDX-License-Identifier: MIT
// The simulated media control: tunes open from files that exist and run on the clock.
#include <gtest/gtest.h>

#include "ports/simulated_media.h"
#include "support/temp_folder.h"

TEST(SimulatedMedia, TunesOpenFromFilesAndRunOnTheClock) {
    std::int64_t now = 0;
    SimulatedMedia media([&] { return now; }, 5000);
    std::string reply;
    TempFolder folder("simulated-media");
    const std::string tune = folder.Write("Music Folder/eq sim tune.xfm", "");  // blanks in the path work too
    EXPECT_FALSE(media.Send("status mid4 position", reply));
    EXPECT_FALSE(media.Send("open /no/such.xfm type sequencer alias mid4", reply));
    EXPECT_TRUE(media.Send("open " + tune + " type sequencer alias mid4", reply));
    EXPECT_FALSE(media.Send("open " + tune + " type sequencer alias mid4", reply));  // alias taken
    EXPECT_TRUE(media.Send("status mid4 length", reply));
    EXPECT_EQ(reply, "5000");
    EXPECT_TRUE(media.Send("play mid4 from 0", reply));
    now = 1200;
    EXPECT_TRUE(media.Send("status mid4 position", reply));
    EXPECT_EQ(reply, "1200");
    EXPECT_TRUE(media.Send("stop mid4", reply));
    now = 4000;
    media.Send("status mid4 position", reply);
    EXPECT_EQ(reply, "1200");
    media.Send("play mid4 from 0", reply);
    now = 99999;
    media.Send("status mid4 position", reply);
    EXPECT_EQ(reply, "5000");
    EXPECT_FALSE(media.Send("seek mid4 to 0", reply));
    EXPECT_EQ(reply, "");
    EXPECT_TRUE(media.Send("close mid4", reply));
    EXPECT_FALSE(media.Send("status mid4 length", reply));
}

// Keywords and aliases in any case, as the real sequencer reads them: both take their
// commands from one parser.
TEST(SimulatedMedia, ReadsKeywordsAndAliasesInAnyCase) {
    std::int64_t now = 0;
    SimulatedMedia media([&] { return now; }, 3000);
    std::string reply;
    TempFolder folder("simulated-media");
    const std::string tune = folder.Write("Tune.xfm", "");
    EXPECT_TRUE(media.Send("OPEN " + tune + " TYPE Sequencer ALIAS Mid1", reply));
    EXPECT_TRUE(media.Send("Play MID1 From 0", reply));
    now = 700;
    EXPECT_TRUE(media.Send("status mid1 POSITION", reply));
    EXPECT_EQ(reply, "700");
    EXPECT_FALSE(media.Send("open " + tune + " type sequencer alias MID1", reply)) << "the alias is taken";
}
