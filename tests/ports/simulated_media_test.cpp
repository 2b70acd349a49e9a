// The simulated media control: tunes open from files that exist and run on the clock.
#include <gtest/gtest.h>

#include <cstdio>

#include "ports/simulated_media.h"

TEST(SimulatedMedia, TunesOpenFromFilesAndRunOnTheClock) {
    std::int64_t now = 0;
    SimulatedMedia media([&] { return now; }, 5000);
    std::string reply;
    const std::string tune = testing::TempDir() + "eq sim tune.xfm";  // a folder with a blank works too
    if (FILE* f = std::fopen(tune.c_str(), "w")) std::fclose(f);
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
    std::remove(tune.c_str());
}

// Keywords and aliases in any case, as the real sequencer reads them: both take their
// commands from one parser.
TEST(SimulatedMedia, ReadsKeywordsAndAliasesInAnyCase) {
    std::int64_t now = 0;
    SimulatedMedia media([&] { return now; }, 3000);
    std::string reply;
    const std::string tune = testing::TempDir() + "eq-sim-case.xfm";
    if (FILE* f = std::fopen(tune.c_str(), "w")) std::fclose(f);
    EXPECT_TRUE(media.Send("OPEN " + tune + " TYPE Sequencer ALIAS Mid1", reply));
    EXPECT_TRUE(media.Send("Play MID1 From 0", reply));
    now = 700;
    EXPECT_TRUE(media.Send("status mid1 POSITION", reply));
    EXPECT_EQ(reply, "700");
    EXPECT_FALSE(media.Send("open " + tune + " type sequencer alias MID1", reply)) << "the alias is taken";
    std::remove(tune.c_str());
}
