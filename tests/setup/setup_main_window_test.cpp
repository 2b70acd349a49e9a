// SPDX-License-Identifier: MIT
// The installer's window: its layout, its fonts, and the bar as the steps run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <set>

#include "setup_doubles.h"
#include "support/legibility.h"
#include "shell/fonts.h"
#include "shell/setup_main_window.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh window over a temporary installer folder, real disk file operations and
// recording doubles, so dialogs and program starts are observed instead of shown.
class SetupMainWindowTest : public ::testing::Test {
protected:
    // The members, the form among them, are built before this body runs, so these sources only
    // have to exist by the time Install is clicked; every other source stays absent.
    SetupMainWindowTest() {
        WriteFile(source / "Score.hsc", "table");
        WriteFile(source / "Emberquiver.apf", "game");  // Finish asks only when a game is there to start
    }

    // findChild searches all descendants by object name and type, so a missing control or one of
    // another type records a failure under its name.
    template <typename T>
    T* Control(const char* name) {
        T* control = form.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // click() emits clicked synchronously, so the window's handler has finished when this returns.
    void Click(const char* button) { Control<QPushButton>(button)->click(); }
    // Calls the tick handler directly instead of waiting on the timer, so each step runs at a
    // known point in the test.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) form.StepTimerTick();
    }
    // The colour the screen shows at a point of a control.
    QColor Pixel(const char* name, QPoint point) {
        // grab() renders the control with its children into a pixmap, and the point is in the
        // control's own coordinates.
        return Control<QWidget>(name)->grab().toImage().pixelColor(point);
    }

    TempFolder temp;
    fs::path source = temp.Path() / "installer";
    DiskFileOperations files;
    RecordingDialogs dialogs;
    RecordingStarter starter;
    // Declared after the temp folder, source path and doubles, because members are built in
    // declaration order and the form is handed all of them. The menu folder is an empty path.
    SetupMainWindow form{SetupPlaces{source, DriveMap(temp.Path() / "drive_c"), {}}, files, starter, &dialogs};
};

struct Layout {
    const char* name;
    // A null text means the control's text is not checked.
    QRect geometry;  // in the parent's pixels
    const char* text;
};

TEST_F(SetupMainWindowTest, ControlsStandWhereTheFormPutsThem) {
    // The panel and picture have negative offsets, so they start beyond the parent's top or left
    // edge.
    const Layout layout[] = {
        {"Panel", {0, -8, 505, 305}, nullptr},
        {"Picture", {-24, -2, 287, 305}, nullptr},
        {"Heading", {240, 24, 217, 17}, "Setup is ready to install program files."},
        {"Version", {240, 56, 209, 17}, "Emberquiver for Windows version 4.1."},
        {"Advice", {240, 184, 257, 33},
         "Please close Emberquiver if you are uprgrading your current version or reinstalling."},
        {"Status", {240, 224, 209, 33}, "Click Install To Begin"},
        {"ProgressBarBack", {240, 256, 249, 17}, nullptr},
        {"BackButton", {231, 315, 81, 22}, "< &Back"},
        {"InstallButton", {312, 315, 81, 22}, "&Install"},
        {"CancelButton", {400, 315, 81, 22}, "Cancel"},
    };
    for (const auto& control : layout) {
        QWidget* widget = Control<QWidget>(control.name);
        EXPECT_EQ(widget->geometry(), control.geometry) << control.name;
        if (!control.text) continue;
        const auto* label = qobject_cast<QLabel*>(widget);
        // Every listed control with a text is either a QLabel or a QPushButton.
        const QString text = label ? label->text() : qobject_cast<QPushButton*>(widget)->text();
        EXPECT_EQ(text, control.text) << control.name;
    }
    EXPECT_FALSE(Control<QWidget>("BackButton")->isEnabled());
}

TEST_F(SetupMainWindowTest, FixedWindowWithoutCloseOrSizeButtons) {
    EXPECT_EQ(form.windowTitle(), "Emberquiver Setup");
    EXPECT_EQ(form.minimumSize(), QSize(498, 353));
    EXPECT_EQ(form.maximumSize(), QSize(498, 353));
    const Qt::WindowFlags flags = form.windowFlags();
    // CustomizeWindowHint lets the flags below replace the default decorations. With the minimum
    // size equal to the maximum, the window cannot be resized.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    for (const Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags & hint) << hint;
    EXPECT_EQ(Control<QTimer>("StepTimer")->interval(), 300);
}

// A missing font draws nothing and says nothing; the chosen ones must be real and cover the texts.
TEST_F(SetupMainWindowTest, LabelFontsAreInstalledAndCoverTheirTexts) {
    for (const char* name : {"Heading", "Version", "Advice", "Status"}) {
        const QLabel* label = Control<QLabel>(name);
        // QFontInfo reports the font actually resolved, not the one requested, so a silent
        // substitution fails here.
        const QFontInfo info(label->font());
        EXPECT_EQ(info.family(), "Liberation Sans") << name;
        EXPECT_EQ(info.bold(), std::string(name) == "Heading") << name;
        EXPECT_EQ(info.pixelSize(), 11) << name;
        const QFontMetrics metrics(label->font());
        // Besides each label's current text, every character of the later copying status and of
        // its paths (a backslash and a colon) must be in the font.
        for (const QChar c : label->text() + "Copying...\\:") EXPECT_TRUE(metrics.inFont(c)) << name;
    }
    const QFontMetrics bold(Control<QLabel>("Heading")->font());
    // 217 is the Heading's width in the layout, so the bold heading fits on one line.
    EXPECT_LE(bold.horizontalAdvance(Control<QLabel>("Heading")->text()), 217);
}

TEST_F(SetupMainWindowTest, BarFrameAppearsOnInstallAndTheBarGrowsEachTick) {
    form.show();
    EXPECT_FALSE(Control<QWidget>("ProgressBarBack")->isVisible());
    Click("InstallButton");
    EXPECT_TRUE(Control<QWidget>("ProgressBarBack")->isVisible());
    EXPECT_TRUE(Control<QTimer>("StepTimer")->isActive());
    EXPECT_EQ(Control<QLabel>("Heading")->text(), "Setup Is Installing Files");
    for (int step = 1; step <= 14; ++step) {
        Ticks(1);
        // The bar is 1 pixel wide plus 18 per step: 19 after the first tick and 253 after the
        // fourteenth.
        EXPECT_EQ(Control<QWidget>("ProgressBar")->width(), 1 + 18 * step) << step;
    }
    // The fifteenth tick ends the install: the timer stops and Install turns into Finish.
    Ticks(1);
    EXPECT_EQ(Control<QPushButton>("InstallButton")->text(), "Finish");
    EXPECT_FALSE(Control<QTimer>("StepTimer")->isActive());
}

TEST_F(SetupMainWindowTest, TheSunkenFrameClipsTheBar) {
    form.show();
    const QColor highlight = Control<QWidget>("ProgressBar")->palette().color(QPalette::Window);
    Click("InstallButton");
    Ticks(1);  // 19 pixels: the bar ends well inside its frame
    // The frame's border is taken as 2 pixels, so x = 12 lies inside the 19-pixel bar and x = 32
    // lies past it.
    EXPECT_EQ(Pixel("ProgressBarBack", {2 + 10, 8}), highlight);
    EXPECT_NE(Pixel("ProgressBarBack", {2 + 30, 8}), highlight);
    Ticks(13);  // 253 pixels, wider than the frame: the inside is full, the border stays
    // The frame is 249 pixels wide, so x = 246 is still filled and x = 248, its last column, is
    // border. Row 16 is the bottom border of the 17-pixel-high frame.
    EXPECT_EQ(Pixel("ProgressBarBack", {246, 8}), highlight);
    EXPECT_NE(Pixel("ProgressBarBack", {248, 8}), highlight);
    EXPECT_NE(Pixel("ProgressBarBack", {120, 16}), highlight);
}

TEST_F(SetupMainWindowTest, CancelClosesTheWindowAtOnce) {
    form.show();
    Click("InstallButton");
    // Cancel comes mid-install: the window hides, and the timer is stopped without the remaining
    // ticks.
    Ticks(6);
    Click("CancelButton");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(Control<QTimer>("StepTimer")->isActive());
    EXPECT_TRUE(form.Window().Ended());
}

TEST_F(SetupMainWindowTest, FinishClosesTheWindowAfterTheQuestion) {
    dialogs.answerYes = false;
    form.show();
    Click("InstallButton");
    // Fifteen ticks finish the install, so the second click below is Finish. With the answer set
    // to no, the question is asked but nothing is started.
    Ticks(15);
    Click("InstallButton");
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(starter.started.empty());
    EXPECT_FALSE(form.isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    // Headless by default, also when the test list is read at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before any fixture builds a widget.
    QApplication app(argc, argv);
    // Runs before any test builds a window, so the font checks see the substitutions in place.
    InstallSetupFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Every caption of the window through the whole install, as drawn: the text fits its box
// with a pixel to spare and reads at a contrast of at least 4.5 to 1.
TEST_F(SetupMainWindowTest, EveryCaptionFitsAndReads) {
    form.show();
    std::set<std::string> seen;
    auto measureAll = [&] {
        for (const char* name : {"Heading", "Version", "Advice", "Status", "InstallButton", "CancelButton", "BackButton"}) {
            QWidget* control = Control<QWidget>(name);
            const auto* label = qobject_cast<QLabel*>(control);
            const QString text = label ? label->text() : qobject_cast<QPushButton*>(control)->text();
            // A caption is measured once for each control and text pair, so repeated rounds
            // measure only the texts that changed.
            if (text.isEmpty() || !seen.insert(std::string(name) + text.toStdString()).second) continue;
            // A button's letters stand on its face, which is hidden along with them.
            const auto face = label ? std::nullopt : std::optional(control->palette().color(QPalette::Button));
            // A greyed button is measured as it reads once enabled.
            const bool enabled = control->isEnabled();
            // The control is enabled only for the measurement and then put back, so the install's
            // own button states are left as they were.
            control->setEnabled(true);
            const auto m = legibility::MeasureLabel(&form, control, face);
            control->setEnabled(enabled);
            const std::string what = std::string(name) + " \"" + text.toStdString() + "\"";
            ASSERT_GT(m.letters, 0) << what;
            EXPECT_GE(m.spare, 1) << what << ": touches the edge of its box";
            EXPECT_GE(m.contrast, 4.5) << what;
            // Records each contrast in the test's report output.
            RecordProperty(what, std::to_string(m.contrast));
        }
    };
    measureAll();
    Click("InstallButton");
    // Sixteen ticks go one past the fifteen that end the install, so the Finish captions are
    // measured too. More than 10 distinct captions show that the texts changed along the way.
    for (int step = 0; step <= 15; ++step) {
        measureAll();
        Ticks(1);
    }
    measureAll();
    EXPECT_GT(seen.size(), 10u);
}
