// SPDX-License-Identifier: MIT
// A whole seeded game played by the simulator from the title to the name entry, checked
// at the dumps of its script.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {
std::vector<QJsonObject> RunScript(const std::string& script, const std::string& options) {
    const std::string command = std::string(SIM_PROGRAM) + " " + options + " " + SIM_SCRIPTS + "/" + script;
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 65536> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    if (pipe) {
        EXPECT_EQ(pclose(pipe), 0);
    }
    std::vector<QJsonObject> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return dumps;
}

int Field(const QJsonObject& dump, const char* name) { return dump["state"].toObject()[name].toInt(); }

// Where the player, the three pursuers and the fire fighter's target stand, in one list.
std::vector<int> Cells(const QJsonObject& d) {
    std::vector<int> cells;
    for (const char* name : {"PlayerX", "PlayerY", "Cop1X", "Cop1Y", "Cop2X", "Cop2Y", "FighterX", "FighterY",
                             "FireX", "FireY"})
        cells.push_back(Field(d, name));
    return cells;
}

QJsonArray Names(std::initializer_list<const char*> names) {
    QJsonArray array;
    for (const char* name : names) array.append(name);
    return array;
}
}  // namespace

TEST(WholeGame, FromTheTitleToTheNameEntry) {
    const auto dumps = RunScript("whole_game.txt", "--seed 7");
    ASSERT_EQ(dumps.size(), 6u);
    const QJsonObject &started = dumps[0], &walked = dumps[1], &caught = dumps[2], &resumed = dumps[3],
                      &lastLife = dumps[4], &ended = dumps[5];

    // The player's cell stands at the same place in the viewport whatever the mode.
    for (const QJsonObject& d : dumps) {
        const QJsonObject grid = d["controls"].toObject()["Grid"].toObject();
        EXPECT_EQ(grid["left"].toInt(), 64 - 40 * Field(d, "PlayerX"));
        EXPECT_EQ(grid["top"].toInt(), 60 - 20 * Field(d, "PlayerY"));
    }
    EXPECT_EQ(started["mode"].toString(), "Playing");
    EXPECT_EQ(Cells(started), (std::vector<int>{7, 13, 1, 1, 26, 1, 26, 12, 0, 0}));
    EXPECT_FALSE(started["city"].toArray().isEmpty());

    // Each weapon set one building on fire: 30 + 50 + 80, one charge each of lighter and bomb.
    EXPECT_EQ(Cells(walked), (std::vector<int>{6, 15, 1, 1, 26, 1, 26, 12, 6, 15}));
    EXPECT_EQ(Field(walked, "Score"), 160);
    EXPECT_EQ(Field(walked, "Weapon"), 3);
    EXPECT_EQ(Field(walked, "LighterAmmo"), 5);
    EXPECT_EQ(Field(walked, "BombAmmo"), 2);
    EXPECT_EQ(walked["sounds"].toArray(), Names({"Sounds/Move.aux", "Sounds/Burn.aux", "Sounds/Move.aux",
                                                 "Sounds/Burn.aux", "Sounds/Move.aux", "Sounds/Burn.aux"}));

    EXPECT_EQ(caught["mode"].toString(), "CaughtPause");
    EXPECT_EQ(Field(caught, "Lives"), 2);
    EXPECT_EQ(Field(caught, "Cop1X"), 6);
    EXPECT_EQ(Field(caught, "Cop1Y"), 15);
    EXPECT_EQ(caught["sounds"].toArray(), Names({"Sounds/Lose.aux"}));

    // The resume brings the people back to their start cells and keeps the rest.
    EXPECT_EQ(resumed["mode"].toString(), "Playing");
    EXPECT_EQ(Cells(resumed), (std::vector<int>{7, 13, 1, 1, 26, 1, 26, 12, 6, 15}));
    EXPECT_EQ(resumed["city"].toArray(), caught["city"].toArray());
    for (const char* kept : {"Score", "Weapon", "LighterAmmo", "BombAmmo", "Lives"})
        EXPECT_EQ(Field(resumed, kept), Field(caught, kept)) << kept;

    EXPECT_EQ(lastLife["mode"].toString(), "Playing");
    EXPECT_EQ(Field(lastLife, "Lives"), 0);
    EXPECT_EQ(ended["mode"].toString(), "NameEntry");
    EXPECT_EQ(Field(ended, "Lives"), -1);
    EXPECT_EQ(Field(ended, "Score"), 160);
    EXPECT_TRUE(ended["controls"].toObject()["NameLabel"].toObject()["visible"].toBool());
}
