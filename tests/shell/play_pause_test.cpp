// SPDX-License-Identifier: MIT
// The pause: the game's clock stands while its window is left or the player pauses, and
// the game goes on exactly where it stood.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <random>
#include <sstream>

#include "shell/game_main_window.h"
#include "shell/grid_widget.h"
#include "face_probe.h"
#include "frontend/play_pause.h"
#include "frontend/session_recorder.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
class ManualClock : public RealClock {
public:
    std::int64_t now = 0;
    std::int64_t Ms() const override { return now; }
};

// A game in the window on a clock that only the test moves.
struct Session {
    ManualClock clock;
    TestGame game;
    TempFolder folder;
    SessionRecorder recorder{folder.File("game.txt").string(), 7};
    GameMainWindow form{*game.window, &recorder, clock};
    QWidget elsewhere;  // another window to leave the game for
    std::vector<bool> told;

    Session() {
        std::mt19937 numbers(2024);
        for (int i = 0; i < 20000; ++i) game.random.queue.push_back(numbers() / 4294967296.0);
        form.OnPauseChanged([this](bool paused) { told.push_back(paused); });
        form.show();
        Activate(&form);
    }
    static void Activate(QWidget* window) {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Real time goes on in 10 ms steps, each woken as the window's timer would be.
    void Run(std::int64_t ms) {
        for (std::int64_t end = clock.now + ms; clock.now < end;) {
            clock.now = std::min(end, clock.now + 10);
            QMetaObject::invokeMethod(&form, "Wake", Qt::DirectConnection);
        }
    }
    void Press(Qt::Key key) { QTest::keyClick(form.findChild<GridWidget*>("Face"), key); }
    std::string Recording() const { return folder.Read("game.txt"); }
};

// Everything of the game that a pause could disturb, as text.
std::string Describe(const GameWindow& game) {
    std::ostringstream out;
    out << "t=" << game.Now() << ' ' << ModeName(game.CurrentMode()) << '\n';
    for (const GameStateField& field : kGameStateFields) {
        out << field.name << '=';
        std::visit([&](auto member) {
            const auto& value = game.State().*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Variant>)
                out << value.Text();
            else
                out << value;
        }, field.member);
        out << '\n';
    }
    for (const CityEntry& entry : game.City().Entries()) out << entry << ' ';
    out << '\n' << game.Compare().Text() << '\n';
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint32_t pixel : game.Grid().pixels) hash = (hash ^ pixel) * 1099511628211ull;
    out << "grid " << hash << '\n';
    return out.str();
}

// One game: the title, a start, walking, burning, a weapon change; `pauseFor` real
// milliseconds away from the window in the middle of it.
std::string PlayAGame(Session& s, std::int64_t pauseFor) {
    s.Run(200);
    s.Press(Qt::Key_Control);
    EXPECT_EQ(s.game->CurrentMode(), Mode::Playing);
    const std::pair<std::int64_t, Qt::Key> before[] = {
        {300, Qt::Key_Right}, {120, Qt::Key_Control}, {400, Qt::Key_Down}, {250, Qt::Key_Shift}};
    for (const auto& [wait, key] : before) {
        s.Run(wait);
        s.Press(key);
    }
    s.Run(77);
    if (pauseFor > 0) {
        const std::int64_t stoodAt = s.game->Now();
        const std::string stood = Describe(*s.game);
        Session::Activate(&s.elsewhere);
        EXPECT_TRUE(s.form.Paused());
        EXPECT_TRUE(face_probe::ShowsPausePlate(&s.form, *s.game));
        s.Run(pauseFor / 2);
        s.Press(Qt::Key_Left);  // keys that reach a held game change nothing
        s.Run(pauseFor - pauseFor / 2);
        EXPECT_EQ(s.game->Now(), stoodAt);
        EXPECT_EQ(Describe(*s.game), stood);
        Session::Activate(&s.form);
        EXPECT_FALSE(s.form.Paused());
        EXPECT_FALSE(face_probe::ShowsPausePlate(&s.form, *s.game));
    }
    const std::pair<std::int64_t, Qt::Key> after[] = {
        {33, Qt::Key_Control}, {600, Qt::Key_Left}, {90, Qt::Key_Up}, {1500, Qt::Key_Control}};
    for (const auto& [wait, key] : after) {
        s.Run(wait);
        s.Press(key);
    }
    s.Run(2000);
    return Describe(*s.game);
}
}  // namespace

TEST(PlayPause, AGameLeftForTenSecondsEndsAsTheSameGameWithoutThePause) {
    Session straight;
    const std::string unpaused = PlayAGame(straight, 0);
    EXPECT_TRUE(straight.told.empty());
    Session held;
    const std::string paused = PlayAGame(held, 10000);
    EXPECT_EQ(paused, unpaused);
    EXPECT_EQ(held.Recording(), straight.Recording());  // the recording keeps no trace
    EXPECT_EQ(held.told, (std::vector<bool>{true, false}));
    EXPECT_EQ(held.clock.now - straight.clock.now, 10000);
}

// The title, the letter grid and the finish screen do not wait: nothing runs on there by
// itself that the player could miss. The play and the caught pause do.
TEST(PlayPause, LeavingTheWindowHoldsPlayAndTheCaughtPauseOnly) {
    const auto capture = [](Session& s, Int16 livesBefore) {
        s.game.Edit()->state.Lives = livesBefore;
        s.game.Edit()->state.Cop1X = s.game->State().PlayerX;
        s.game.Edit()->state.Cop1Y = s.game->State().PlayerY;
        s.Run(40);
    };
    struct Case {
        Mode mode;
        std::function<void(Session&)> bring;
        bool waits;
    };
    const Case cases[] = {
        {Mode::TitleMenu, [](Session& s) { s.Run(200); }, false},
        {Mode::Playing, [](Session& s) { s.Run(200), s.Press(Qt::Key_Control); }, true},
        {Mode::CaughtPause, [&](Session& s) { s.Run(200), s.Press(Qt::Key_Control), capture(s, 2); }, true},
        {Mode::NameEntry, [&](Session& s) { s.Run(200), s.Press(Qt::Key_Control), capture(s, 0), s.Run(3100); }, false},
        {Mode::FinishScreen, [&](Session& s) {
             s.Run(200), s.Press(Qt::Key_Control), capture(s, 0), s.Run(3100);
             for (int row = 1; row < 7; ++row) s.Press(Qt::Key_Down);
             s.Press(Qt::Key_Control);
         }, false},
    };
    for (const Case& c : cases) {
        Session s;
        c.bring(s);
        ASSERT_EQ(s.game->CurrentMode(), c.mode) << ModeName(c.mode);
        Session::Activate(&s.elsewhere);
        EXPECT_EQ(s.form.Paused(), c.waits) << ModeName(c.mode);
        const std::int64_t at = s.game->Now();
        s.Run(5000);
        EXPECT_EQ(s.game->Now() == at, c.waits) << ModeName(c.mode);
        Session::Activate(&s.form);
        EXPECT_FALSE(s.form.Paused()) << ModeName(c.mode);
    }
}

TEST(PlayPause, PauseAndPToggleTheHoldDuringPlayOnly) {
    Session s;
    s.Run(200);
    s.Press(Qt::Key_P);  // the title does not pause
    EXPECT_FALSE(s.form.Paused());
    s.Press(Qt::Key_Control);
    for (const Qt::Key key : {Qt::Key_P, Qt::Key_Pause}) {
        s.Press(key);
        EXPECT_TRUE(s.form.Paused()) << key;
        const std::int64_t at = s.game->Now();
        s.Run(1000);
        EXPECT_EQ(s.game->Now(), at) << key;
        // Leaving and coming back keeps the player's own pause.
        Session::Activate(&s.elsewhere);
        Session::Activate(&s.form);
        EXPECT_TRUE(s.form.Paused()) << key;
        s.Press(key);
        EXPECT_FALSE(s.form.Paused()) << key;
        s.Run(100);
        EXPECT_GT(s.game->Now(), at) << key;
    }
    EXPECT_EQ(s.told, (std::vector<bool>{true, false, true, false}));
    // On the title P is a key of the game's as before (it does nothing there); in play the
    // pause keys stay the shell's.
    const std::string recording = s.Recording();
    EXPECT_NE(recording.find("key 80"), std::string::npos);
    EXPECT_EQ(recording.find("key 80"), recording.rfind("key 80"));
    EXPECT_EQ(recording.find("key 19"), std::string::npos);
}

TEST(PlayPause, ResetFromTheMenuEndsThePause) {
    Session s;
    s.Run(200);
    s.Press(Qt::Key_Control);
    s.Press(Qt::Key_P);
    ASSERT_TRUE(s.form.Paused());
    s.form.findChild<QAction*>("NewMenu")->trigger();
    EXPECT_EQ(s.game->CurrentMode(), Mode::TitleMenu);
    EXPECT_FALSE(s.form.Paused());
    EXPECT_FALSE(face_probe::ShowsPausePlate(&s.form, *s.game));
    s.Run(100);
    EXPECT_GE(s.game->Now(), 300);
}

TEST(PlayPause, MinimisingHoldsTheGame) {
    Session s;
    s.Run(200);
    s.Press(Qt::Key_Control);
    s.form.showMinimized();
    QTest::qWait(20);
    EXPECT_TRUE(s.form.Paused());
    s.form.showNormal();
    Session::Activate(&s.form);
    EXPECT_FALSE(s.form.Paused());
}

// A side window opened during play (F1's How to Play, or any other of the Help menu) holds
// the game as leaving its window does, until the side windows are closed or the player
// comes back to the game's window; opened from the title it holds nothing.
TEST(PlayPause, ASideWindowOpenedInPlayHoldsTheGame) {
    const struct {
        MenuItem item;
        bool inPlay;
        bool comeBack;  // back to the game's window instead of closing the side window
    } cases[] = {{MenuItem::GameMenu, true, false},   {MenuItem::AboutMenu, true, true},
                 {MenuItem::StoryMenu, true, false},  {MenuItem::HighScoreMenu, true, true},
                 {MenuItem::GameMenu, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(MenuItemName(c.item));
        Session s;
        s.Run(200);
        if (c.inPlay) s.Press(Qt::Key_Control);
        s.form.ClickMenu(c.item);
        EXPECT_EQ(s.form.Paused(), c.inPlay);
        const std::int64_t at = s.game->Now();
        s.Run(1000);
        EXPECT_EQ(s.game->Now() == at, c.inPlay);
        if (c.comeBack) {
            Session::Activate(&s.elsewhere);
            Session::Activate(&s.form);
        } else {
            s.form.SideWindowsClosed();
        }
        EXPECT_FALSE(s.form.Paused());
        s.Run(100);
        EXPECT_GT(s.game->Now(), at);
    }
}

// P shows the plate in play and in the caught pause alike, and the plate stands clear of
// the player's figure, which a plate across the middle of the view would cover at the start.
TEST(PlayPause, ThePlateShowsInPlayAndTheCaughtPauseClearOfThePlayer) {
    const struct {
        const char* name;
        bool caught;
    } cases[] = {{"play", false}, {"caught pause", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.Run(200);
        s.Press(Qt::Key_Control);
        if (c.caught) {
            s.game.Edit()->state.Cop1X = s.game->State().PlayerX;
            s.game.Edit()->state.Cop1Y = s.game->State().PlayerY;
            s.Run(40);
        }
        ASSERT_EQ(s.game->CurrentMode(), c.caught ? Mode::CaughtPause : Mode::Playing);
        s.Press(Qt::Key_P);
        ASSERT_TRUE(s.form.Paused());
        ASSERT_TRUE(face_probe::ShowsPausePlate(&s.form, *s.game));
        const FaceRect at = PausePlateRect(*s.game);
        const QRect plate(at.left, at.top, at.width, at.height);
        // The player's body in the viewport, which the plate stands in.
        const MapPoint box = CellBox(s.game->State().PlayerX, s.game->State().PlayerY);
        const QRect body(s.game->Controls().Grid.left + box.x + 8, s.game->Controls().Grid.top + box.y + 10, 25, 70);
        EXPECT_FALSE(plate.intersects(body)) << body.x() << "," << body.y();
        EXPECT_TRUE(QRect(0, 0, kFaceViewport.width, kFaceViewport.height).contains(plate));
        s.Press(Qt::Key_P);
        EXPECT_FALSE(face_probe::ShowsPausePlate(&s.form, *s.game));
    }
}
