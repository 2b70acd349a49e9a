// SPDX-License-Identifier: MIT
// The face at a whole factor, the plates that show with their controls, and the one list
// of the controls.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/face.h"
#include "frontend/face_layout.h"

TEST(FaceLayout, TheFactorThatSuitsAScreenKeepsTheWindowWithinTwoThirdsOfItsHeight) {
    const FaceSize window{594, 420};
    const std::pair<FaceSize, int> cases[] = {
        {{1920, 1040}, 1}, {{2560, 1400}, 2}, {{3840, 2120}, 3}, {{1366, 728}, 1}, {{800, 600}, 1},
        {{640, 400}, 1},  {{7680, 4280}, 6}, {{1800, 2800}, 3},  // a tall screen: its width decides
        // The window's menu bar and frame count: a work area 1,200 to 1,229 high is too low
        // for the window at 2 (both windows once differed here).
        {{1600, 1200}, 1}, {{1920, 1229}, 1}, {{1920, 1230}, 2},
    };
    for (const auto& [screen, factor] : cases)
        EXPECT_EQ(DefaultFactor(screen, window, kFaceSize), factor) << screen.width << 'x' << screen.height;
}

TEST(FaceLayout, TheFittingFactorIsTheLargestWholeOne) {
    const std::pair<FaceSize, int> cases[] = {
        {{594, 400}, 1}, {{1187, 799}, 1}, {{1188, 800}, 2}, {{3840, 2140}, 5}, {{5000, 810}, 2}, {{100, 100}, 1},
        // Fullscreen on common monitors: 1600 by 1200 is too narrow for 3 (1,782 pixels).
        {{1600, 1200}, 2}, {{1920, 1200}, 3}, {{1920, 1080}, 2}, {{2560, 1440}, 3}};
    for (const auto& [area, factor] : cases)
        EXPECT_EQ(FittingFactor(area, kFaceSize), factor) << area.width << 'x' << area.height;
    EXPECT_EQ(FittingFactor({800, 600}, {0, 0}), 1);  // an empty face never divides by zero
}

TEST(FaceLayout, ItemsGrowWithTheFactorAndFittedOnesWithTheirContent) {
    FaceLayout layout;
    const int placed = 0, moved = 0, fitted = 0;
    layout.Place(&placed, {10, 20, 30, 40});
    layout.SetFontPixels(&placed, 12);
    layout.Place(&moved, {1, 2, 3, 4});
    layout.Move(&moved, 5, 6);  // keeps its size
    layout.Fit(&fitted, {100, 50, 22, 21});
    EXPECT_FALSE(layout.SetFactor(1));
    EXPECT_TRUE(layout.SetFactor(3));
    EXPECT_EQ(layout.Shown(&placed), (FaceRect{30, 60, 90, 120}));
    EXPECT_EQ(layout.Shown(&placed, {500, 500}), (FaceRect{30, 60, 90, 120}));  // only a fitted item grows
    EXPECT_EQ(layout.FontPixels(&placed), 36);
    EXPECT_EQ(layout.FontPixels(&moved), 0);
    EXPECT_EQ(layout.Shown(&moved), (FaceRect{15, 18, 9, 12}));
    EXPECT_EQ(layout.Shown(&fitted, {40, 10}), (FaceRect{300, 150, 66, 63}));
    EXPECT_EQ(layout.Shown(&fitted, {100, 70}), (FaceRect{300, 150, 100, 70}));
    EXPECT_EQ(layout.Items(), (std::vector<FaceLayout::Item>{&placed, &moved, &fitted}));
    const int stranger = 0;
    EXPECT_EQ(layout.Shown(&stranger), FaceRect{});
}

TEST(Face, APlateShowsWhileAnyOfItsControlsShows) {
    WindowControls controls;
    for (const FacePlate& plate : FacePlates()) {
        EXPECT_FALSE(PlateShown(plate, controls)) << plate.picture;
        for (const auto member : plate.controls) {
            WindowControls one;
            (one.*member).visible = true;
            EXPECT_TRUE(PlateShown(plate, one)) << plate.picture;
        }
    }
    controls.FPSLabel.visible = true;
    EXPECT_FALSE(PlateShown(FacePlates()[0], controls));
    EXPECT_TRUE(PlateShown(FacePlates()[2], controls));
}

// The window finds its widgets by these names and the dump writes them: each control once,
// each name once, every control of the window in the list.
TEST(Face, TheListOfControlsNamesEachControlOnce) {
    WindowControls controls;
    std::set<std::string> names;
    std::set<const Control*> members;
    for (const ControlField& field : kControlFields) {
        names.insert(field.name);
        members.insert(&(controls.*field.member));
        EXPECT_STREQ(ControlName(controls, &(controls.*field.member)), field.name);
    }
    EXPECT_EQ(names.size(), kControlFields.size());
    EXPECT_EQ(members.size(), kControlFields.size());
    EXPECT_EQ(sizeof(WindowControls), kControlFields.size() * sizeof(Control));
    const Control elsewhere;
    EXPECT_STREQ(ControlName(controls, &elsewhere), "");
}
