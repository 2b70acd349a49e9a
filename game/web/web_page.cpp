// SPDX-License-Identifier: MIT
// The web page's front end: the browser's events in, the face's changed tiles, the menus'
// check marks and the side windows out.
#include "web_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/asset_loader.h"
#include "frontend/face_layout.h"
#include "frontend/menu_table.h"
#include "frontend/side_content.h"
#include "model/json_text.h"
#include "page_calls.h"

namespace {
// The constructor sets this and the destructor clears it. The callbacks registered in Start use it
// without a check; OnPadPoll and the exported functions check for null first.
WebPage* gPage = nullptr;  // the one page; the browser's callbacks reach it here

// Builds an array with one object per heading. A separator entry is just {"separator":true}. Every
// other entry carries its item's number, which web_menu takes back, plus its name, caption,
// shortcut and checkable flag. The first flags put commas only between elements.
std::string MenuTableJson() {
    std::string out = "[";
    bool firstHeading = true;
    for (const MenuHeading& heading : GameMenus()) {
        if (!firstHeading) out += ',';
        firstHeading = false;
        out += "{\"caption\":" + JsonQuote(heading.caption) + ",\"entries\":[";
        bool first = true;
        for (const MenuEntry& entry : heading.entries) {
            if (!first) out += ',';
            first = false;
            if (entry.separator) {
                out += "{\"separator\":true}";
                continue;
            }
            out += "{\"item\":" + std::to_string(static_cast<int>(entry.item)) + ",\"name\":" +
                   JsonQuote(MenuItemName(entry.item)) + ",\"caption\":" + JsonQuote(entry.caption) +
                   ",\"shortcut\":" + JsonQuote(entry.shortcut) + ",\"checkable\":" + (entry.checkable ? "true" : "false") +
                   "}";
        }
        out += "]}";
    }
    return out + "]";
}

// A rectangle as [left, top, width, height].
std::string RectJson(const FaceRect& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + "]";
}

// One object for the page's side window: its name, title, size and picture box, then the lines
// with their tops, the paragraph, the heading, the ranks, and the unreadable and failedSave texts.
// Every text goes through JsonQuote.
std::string SideJson(const SideContent& c) {
    std::string out = "{\"name\":" + JsonQuote(SideWindowName(c.kind)) + ",\"title\":" + JsonQuote(c.title) +
                      ",\"size\":[" + std::to_string(c.size.width) + "," + std::to_string(c.size.height) +
                      "],\"pictureAt\":" + RectJson(c.pictureAt) + ",\"lines\":[";
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        out += (i ? "," : "") + std::string("{\"text\":") + JsonQuote(c.lines[i].text) + ",\"top\":" +
               std::to_string(c.lines[i].top) + "}";
    out += "],\"paragraph\":" + JsonQuote(c.paragraph) + ",\"paragraphBox\":" + RectJson(c.paragraphBox) +
           ",\"heading\":" + JsonQuote(c.heading) + ",\"ranks\":[";
    for (std::size_t i = 0; i < c.ranks.size(); ++i) {
        const SideRank& r = c.ranks[i];
        out += (i ? "," : "") + std::string("{\"rank\":") + std::to_string(r.rank) + ",\"caption\":" +
               JsonQuote(r.caption) + ",\"score\":" + JsonQuote(r.score) + ",\"name\":" + JsonQuote(r.name) +
               ",\"isNew\":" + (r.isNew ? "true" : "false") + "}";
    }
    return out + "],\"unreadable\":" + JsonQuote(c.unreadable) + ",\"failedSave\":" + JsonQuote(c.failedSave) + "}";
}

// The browser's events, each handed on to the page.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    const int key = VirtualKeyOfBrowser(event->key, event->code);
    if (key == 0) return EM_FALSE;  // the browser's own (reload, the developer tools, ...)
    // Returning EM_TRUE tells the browser the key was taken, so its default action is prevented;
    // EM_FALSE leaves the key to the browser.
    return gPage->KeyDown(key, event->ctrlKey != 0) ? EM_TRUE : EM_FALSE;
}
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    gPage->Resize();
    return EM_FALSE;
}
// Entering or leaving fullscreen changes the room the canvas has, so the size is fitted again just
// as on a resize.
EM_BOOL OnFullscreen(int, const EmscriptenFullscreenChangeEvent*, void*) {
    gPage->Resize();
    return EM_FALSE;
}
EM_BOOL OnWindowBlur(int, const EmscriptenFocusEvent*, void*) {
    gPage->SetAway(true);
    return EM_FALSE;
}
// The window can get focus back while its page is still hidden, so away follows the visibility
// state rather than simply turning false.
EM_BOOL OnWindowFocus(int, const EmscriptenFocusEvent*, void*) {
    EmscriptenVisibilityChangeEvent visibility{};
    emscripten_get_visibility_status(&visibility);
    gPage->SetAway(visibility.hidden != 0);
    return EM_FALSE;
}
// Focus on the canvas itself, not on the window, is what tells the door the player has returned.
EM_BOOL OnCanvasFocus(int, const EmscriptenFocusEvent*, void*) {
    gPage->GameFocused();
    return EM_FALSE;
}
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    gPage->SetAway(event->hidden != 0);
    return EM_FALSE;
}
void OnWake(void*) { gPage->Wake(); }
// Pad polls reschedule themselves through timeouts that the destructor does not clear, so this one
// checks for a page.
void OnPadPoll(void*) {
    if (gPage != nullptr) gPage->PollPads();
}
constexpr double kBusyPollMs = 10;   // a pad is there: presses land within a frame
constexpr double kIdlePollMs = 500;  // none is: look now and then for one coming
constexpr int kRepeatDelayMs = 500;  // a held direction repeats as a held key does
constexpr int kRepeatMs = 33;

// A picture of the game's as the canvas takes it: RGBA, opaque.
std::vector<std::uint8_t> Rgba(const Picture& picture) {
    // The size is computed in size_t, so a width times height times 4 beyond int's range still
    // fits.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.At(x, y);
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            // The picture holds each pixel as 0xRRGGBB, and its top byte is dropped. For example,
            // 0x00FF8000 becomes 255, 128, 0 and an alpha of 255.
            o[0] = static_cast<std::uint8_t>(p >> 16);
            o[1] = static_cast<std::uint8_t>(p >> 8);
            o[2] = static_cast<std::uint8_t>(p);
            o[3] = 255;
        }
    return out;
}
}  // namespace

PageClock::PageClock() : start_(emscripten_get_now()) {}

// Test time, once enabled, replaces the browser's clock entirely. Otherwise the result is the
// milliseconds since construction, floored: 1234.9 elapsed gives 1234.
std::int64_t PageClock::Ms() const {
    if (test_) return *test_;
    return static_cast<std::int64_t>(std::floor(emscripten_get_now() - start_));
}

// Named keys are matched by code, the key's place on the keyboard, so they work on any layout.
// Only after those does the layout's own character count.
int VirtualKeyOfBrowser(const char* key, const char* code) {
    const std::string k = key, c = code;
    if (c == "ShiftLeft" || c == "ShiftRight") return Key::Shift;
    if (c == "ControlLeft" || c == "ControlRight") return Key::Ctrl;
    if (c == "ArrowLeft") return Key::Left;
    if (c == "ArrowUp") return Key::Up;
    if (c == "ArrowRight") return Key::Right;
    if (c == "ArrowDown") return Key::Down;
    if (c == "Space") return Key::Space;
    if (c == "Enter" || c == "NumpadEnter") return Key::Enter;
    if (c == "Escape") return Key::Escape;
    if (c == "Pause") return Key::Pause;
    if (c == "F1") return Key::F1;
    if (c == "F2") return Key::F2;
    if (c == "F11") return Key::F11;
    // Letters and digits as the keyboard's layout names them, as the desktop windows take them.
    if (k.size() == 1) {
        const char ch = k[0];
        // A lowercase letter becomes its uppercase code: 'q' gives 'Q'.
        if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
        if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
    }
    // A letter typed with Ctrl or in another script: the key's place on the keyboard.
    if (c.size() == 4 && c.compare(0, 3, "Key") == 0 && c[3] >= 'A' && c[3] <= 'Z') return c[3];
    if (c.size() == 6 && c.compare(0, 5, "Digit") == 0) return c[5];
    return 0;
}

// face_ loads its pictures through LoadAssetPicture, and padKeys_ takes the repeat delay and
// period.
WebPage::WebPage(GameWindow& core, SessionRecorder* recorder, PageClock& clock)
    : clock_(clock), door_(core, recorder, clock), face_([](std::string_view name) { return LoadAssetPicture(name); }),
      padKeys_(kRepeatDelayMs, kRepeatMs) {
    gPage = this;
}

WebPage::~WebPage() {
    // A wake still pending would otherwise fire into a page that is gone.
    if (wakeTimer_ != 0) emscripten_clear_timeout(wakeTimer_);
    gPage = nullptr;
}

// The menus are built before any event can click them. Resize comes before the door's first show
// because Paint draws nothing while factor_ is still 0.
void WebPage::Start() {
    page_build_menus(MenuTableJson().c_str());
    emscripten_set_keydown_callback("#face", nullptr, EM_FALSE, OnKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnFullscreen);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnWindowBlur);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnWindowFocus);
    emscripten_set_focus_callback("#face", nullptr, EM_FALSE, OnCanvasFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    Resize();
    ShowDoor(door_.Start());
}

bool WebPage::KeyDown(int virtualKey, bool ctrl) {
    // After the end the page returns false, so every key is left to the browser.
    if (ended_) return false;
    if (virtualKey == Key::F11) {
        page_toggle_fullscreen();
        return true;
    }
    // Menu shortcuts come before the door, so a shortcut never reaches the game as a key.
    if (const auto item = MenuShortcut(virtualKey, ctrl)) {
        ClickMenu(*item);
        return true;
    }
    // F1 and F2 that matched no shortcut are still reported as taken, so the browser's default
    // never runs for them.
    if (virtualKey == Key::F1 || virtualKey == Key::F2) return true;  // kept from the browser either way
    ShowDoor(door_.KeyDown(virtualKey));
    return true;
}

void WebPage::ClickMenu(MenuItem item) {
    if (ended_) return;
    ShowDoor(door_.Menu(item));
}

void WebPage::Wake() {
    // The timeout has just fired, so its id is dropped before anything could try to clear it.
    wakeTimer_ = 0;
    if (ended_) return;
    ShowDoor(door_.Wake());
}

void WebPage::AdvanceTestTime(std::int64_t ms) {
    // The door moves time itself, through this callback, in the steps it chooses.
    ShowDoor(door_.RunTestTime(ms, [this](std::int64_t step) { clock_.Advance(step); }));
}

void WebPage::Resize() {
    // The canvas's pixel buffer is the face times the factor, and its CSS size is that divided by
    // the device pixel ratio. For example, a face W wide at factor 2 with ratio 2 gets 2W pixels
    // shown W CSS pixels wide. A ratio of 0 or less counts as 1.
    const int factor = FittingFactor({page_room_width(), page_room_height()}, kFaceSize);
    const bool changed = factor != factor_;
    factor_ = factor;
    const double ratio = page_pixel_ratio() > 0 ? page_pixel_ratio() : 1.0;
    page_canvas_size(kFaceSize.width * factor, kFaceSize.height * factor, kFaceSize.width * factor / ratio,
                     kFaceSize.height * factor / ratio);
    // The whole face is repainted only when the factor changed; otherwise only the door's changed
    // tiles go out.
    Paint(changed);
}

void WebPage::UsePads(std::unique_ptr<Gamepads> pads) {
    pads_ = std::move(pads);
    // Polling starts at the idle pace; without pads it never starts.
    if (pads_) emscripten_set_timeout(OnPadPoll, kIdlePollMs, nullptr);
}

void WebPage::PollPads() {
    // Once the game has ended, no new timeout is set, so polling stops for good.
    if (!pads_ || ended_) return;
    const std::vector<PadEvent> events = pads_->Poll();
    // Rescheduled after Poll, so the pace follows the pads attached at this poll: every 10 ms with
    // a pad, every 500 ms without.
    emscripten_set_timeout(OnPadPoll, pads_->Attached() > 0 ? kBusyPollMs : kIdlePollMs, nullptr);
    // The pads count only while the page has the player's attention.
    if (away_) {
        // The pads are still read while away, so their held state keeps up, but padKeys_ is told
        // to Drop instead of turning the events into actions.
        padKeys_.Drop();
        return;
    }
    const std::vector<PadAction> actions = padKeys_.Actions(events, clock_.Ms());
    for (const PadAction& action : actions) {
        // An earlier action, such as Reset, can end the game, so each action checks again.
        if (ended_) return;
        switch (action.kind) {
        case PadAction::Kind::Key: KeyDown(action.virtualKey, false); break;
        case PadAction::Kind::Pause: ShowDoor(door_.TogglePause()); break;
        case PadAction::Kind::Reset: ClickMenu(MenuItem::NewMenu); break;
        }
    }
}

void WebPage::SetAway(bool away) {
    // Set before the door hears of it, so PollPads sees the new state from now on.
    away_ = away;
    ShowDoor(door_.Away(away));  // another tab or window, the page hidden; or back
}

void WebPage::GameFocused() { ShowDoor(door_.Returned()); }

void WebPage::Show(SideWindow window) {
    SideContent content;
    switch (window) {
    case SideWindow::About: content = AboutContent(); break;
    case SideWindow::Story: content = StoryContent(); break;
    case SideWindow::HowToPlay: content = HowToPlayContent(); break;
    case SideWindow::HighScores: {
        // Without a score book the table is empty. The last failure is shown only if a save has
        // failed at least once.
        const ScoreTableNow table = scores_ != nullptr ? scores_->Table() : ScoreTableNow{};
        const std::string failed = scores_ != nullptr && scores_->Failures() > 0 ? scores_->LastFailure() : std::string();
        content = HighScoreContent(table, door_.LastRank(), failed);
        break;
    }
    }
    // A missing picture gives an empty Picture, whose RGBA is empty too.
    const Picture picture = LoadAssetPicture(content.picture).value_or(Picture());
    const std::vector<std::uint8_t> rgba = Rgba(picture);
    // Marked open before the page shows it, so a close that comes back later finds the mark.
    open_[static_cast<std::size_t>(window)] = true;
    page_show_side(static_cast<int>(window), SideJson(content).c_str(), rgba.data(), picture.width, picture.height);
}

// The door hears only when the last side window closes. With About and Story both open, closing
// About alone does nothing.
void WebPage::SideClosed(SideWindow window) {
    open_[static_cast<std::size_t>(window)] = false;
    for (const bool open : open_)
        if (open) return;
    ShowDoor(door_.SideWindowsClosed());
}

void WebPage::PageGoes() {
    if (ended_) return;
    ShowDoor(door_.Close());
}

void WebPage::UseScores(ScoreBook* scores) {
    scores_ = scores;
    ShowDoor(door_.WatchScoreSaves(scores));
}

void WebPage::ShowDoor(const DoorShow& show) {
    // Ending clears the wake, closes every side window and tells the page. After that, ended_
    // turns away every later key, menu, wake and pad poll.
    if (show.ended) {
        ended_ = true;
        if (wakeTimer_ != 0) emscripten_clear_timeout(wakeTimer_);
        wakeTimer_ = 0;
        page_close_sides();
        page_ended();
        return;
    }
    // A check mark for each menu item the door reports.
    for (const auto& [item, on] : show.checks) page_menu_check(static_cast<int>(item), on);
    if (show.face) Paint(false);
    // A test's time moves only when the test says.
    if (show.rewake) {
        // Any pending wake is replaced, never added to, so at most one timeout is ever pending.
        if (wakeTimer_ != 0) emscripten_clear_timeout(wakeTimer_);
        wakeTimer_ = 0;
        if (show.wakeIn && !clock_.TestTime())
            wakeTimer_ = emscripten_set_timeout(OnWake, static_cast<double>(*show.wakeIn), nullptr);
    }
    // The listener hears only real changes, and only once one has been set.
    if (show.pauseChanged && pauseListener_) pauseListener_(show.paused);
}

void WebPage::Paint(bool whole) {
    if (factor_ == 0) return;
    // DrawFace also brings face_ up to date. So even a whole repaint draws through the door before
    // copying out.
    const std::vector<FaceRect>& tiles = door_.DrawFace(face_, factor_);
    const std::uint32_t* pixels = face_.Pixels();
    const int width = face_.Width();
    const auto put = [&](const FaceRect& r) {
        // One buffer is reused for every rectangle. Rows are read with the face's full width as
        // stride, so a rectangle from anywhere in the face copies correctly.
        rgba_.resize(static_cast<std::size_t>(r.width) * r.height * 4);
        std::uint8_t* o = rgba_.data();
        for (int y = 0; y < r.height; ++y) {
            const std::uint32_t* row = pixels + static_cast<std::size_t>(r.top + y) * width + r.left;
            for (int x = 0; x < r.width; ++x, o += 4) {
                o[0] = static_cast<std::uint8_t>(row[x] >> 16);
                o[1] = static_cast<std::uint8_t>(row[x] >> 8);
                o[2] = static_cast<std::uint8_t>(row[x]);
                o[3] = 255;
            }
        }
        page_canvas_put(rgba_.data(), r.left, r.top, r.width, r.height);
    };
    // A whole repaint ignores the tiles and sends the entire face in one piece.
    if (whole) {
        put({0, 0, face_.Width(), face_.Height()});
        return;
    }
    // Tiles side by side in a row go to the canvas in one piece.
    for (std::size_t i = 0; i < tiles.size();) {
        FaceRect run = tiles[i++];
        // Only tiles next to each other in the list merge. For example, (0,0,16,16) then
        // (16,0,16,16) become (0,0,32,16). A gap, a different top or height, or a tile out of
        // order starts a new run.
        while (i < tiles.size() && tiles[i].top == run.top && tiles[i].height == run.height &&
               tiles[i].left == run.left + run.width)
            run.width += tiles[i++].width;
        put(run);
    }
}

const std::vector<std::uint8_t>& WebPage::FaceAfresh() {
    // A new canvas draws the face whole, with nothing kept from face_'s earlier frames.
    FaceCanvas fresh([](std::string_view name) { return LoadAssetPicture(name); });
    door_.DrawFaceAfresh(fresh, factor_);
    Picture picture(fresh.Width(), fresh.Height(), 0);
    // Copied into a Picture so Rgba can convert it.
    std::copy_n(fresh.Pixels(), picture.pixels.size(), picture.pixels.begin());
    afresh_ = Rgba(picture);
    return afresh_;
}

// The page's JavaScript reaches the game through these.
extern "C" {
EMSCRIPTEN_KEEPALIVE void web_menu(int item) {
    // Numbers below 0 or above GameMenu are ignored.
    if (gPage != nullptr && item >= 0 && item <= static_cast<int>(MenuItem::GameMenu))
        gPage->ClickMenu(static_cast<MenuItem>(item));
}
EMSCRIPTEN_KEEPALIVE void web_side_closed(int window) {
    // Numbers below 0 or above HowToPlay are ignored.
    if (gPage != nullptr && window >= 0 && window <= static_cast<int>(SideWindow::HowToPlay))
        gPage->SideClosed(static_cast<SideWindow>(window));
}
EMSCRIPTEN_KEEPALIVE void web_page_goes() {
    if (gPage != nullptr) gPage->PageGoes();
}
// Tests: a test page's time moves on; the game's mode (rules/game_window.h's Mode) now.
EMSCRIPTEN_KEEPALIVE void web_test_advance(double ms) {
    // The fraction of a millisecond is dropped.
    if (gPage != nullptr) gPage->AdvanceTestTime(static_cast<std::int64_t>(ms));
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_test_face_afresh() {
    // The pointer is into afresh_ and stays good until the next call or until the page is gone.
    return gPage != nullptr ? gPage->FaceAfresh().data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int web_test_failures() {
    return gPage != nullptr ? gPage->SaveFailures() : 0;
}
EMSCRIPTEN_KEEPALIVE int web_test_mode() {
    // -1 when there is no page.
    return gPage != nullptr ? gPage->Door().ModeNumber() : -1;
}
}
