// SPDX-License-Identifier: MIT
// A window's messages reach the object that made it, with the window's handle known from the
// first; messages before it and after the object let go get the system's answer; a window
// is centred in the work area, frame and all.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "window_class.h"

namespace {

constexpr wchar_t kOwnedClass[] = L"EmberquiverTestOwned";
constexpr UINT kAsk = WM_APP + 1;

struct Owned {
    LRESULT Handle(UINT message, WPARAM w, LPARAM l) {
        seen.push_back(message);
        handleAtFirst = handleAtFirst != nullptr ? handleAtFirst : window_;
        if (message == kAsk) return static_cast<LRESULT>(w + 1);
        if (message == WM_NCDESTROY) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);  // lets go of this object
        return DefWindowProcW(window_, message, w, l);
    }
    HWND window_ = nullptr;
    HWND handleAtFirst = nullptr;
    std::vector<UINT> seen;
};

TEST(WindowClass, EveryMessageFromTheFirstReachesItsObject) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, kOwnedClass, &OwnersProcedure<Owned, &Owned::window_, &Owned::Handle>);
    Owned owned;
    // Message-only windows: the same messages from creation on, and no display needed.
    const HWND window = CreateWindowExW(0, kOwnedClass, L"owned", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, &owned);
    ASSERT_NE(window, nullptr) << GetLastError();
    EXPECT_EQ(owned.window_, window);
    EXPECT_EQ(owned.handleAtFirst, window);  // known before the first message was handled
    ASSERT_FALSE(owned.seen.empty());
    EXPECT_EQ(owned.seen.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(SendMessageW(window, kAsk, 41, 0), 42);
    DestroyWindow(window);
    EXPECT_EQ(owned.seen.back(), static_cast<UINT>(WM_NCDESTROY));
    // A window without an object (none given to CreateWindowExW) gets the system's answers.
    const HWND orphan = CreateWindowExW(0, kOwnedClass, L"orphan", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    ASSERT_NE(orphan, nullptr) << GetLastError();
    EXPECT_EQ(SendMessageW(orphan, kAsk, 41, 0), 0);
    DestroyWindow(orphan);
}

struct PlaceCase {
    int width, height;
    DWORD style, extended;
};

class CentredWindowPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CentredWindowPlace, StandsInTheMiddleOfTheWorkAreaWithItsFrame) {
    const PlaceCase& c = GetParam();
    const RECT at = CentredWindow(c.width, c.height, c.style, c.extended);
    RECT outer{0, 0, c.width, c.height};
    AdjustWindowRectEx(&outer, c.style, FALSE, c.extended);
    EXPECT_EQ(at.right - at.left, outer.right - outer.left);
    EXPECT_EQ(at.bottom - at.top, outer.bottom - outer.top);
    EXPECT_GT(at.bottom - at.top, c.height);  // the caption is outside the client
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((at.left - work.left) - (work.right - at.right)), 1);
    EXPECT_LE(std::abs((at.top - work.top) - (work.bottom - at.bottom)), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, CentredWindowPlace,
                         ::testing::Values(PlaceCase{498, 353, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0},
                                           PlaceCase{348, 237, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0},
                                           PlaceCase{512, 361, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
                                           PlaceCase{501, 383, WS_OVERLAPPEDWINDOW, 0}));

}  // namespace
