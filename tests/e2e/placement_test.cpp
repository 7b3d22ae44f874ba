// Where each screen's window goes: on a bare X server it is created and mapped covering the
// screen and stays there; under a window manager (openbox) the manager maximizes it and keeps it
// maximized. At the layout's own size and on a larger screen, where the layout stays in the
// top-left corner on black, and where only a maximized window covers the screen.
#include "openbox.h"
#include "trick_on_screen.h"
#include "window_watcher.h"

#include "tests/support/xcb_properties.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <optional>
#include <set>
#include <string>

namespace {

using e2e::Seen;
using e2e::TrickOnScreen;
using e2e::WindowChange;

struct ScreenSize
{
    std::string_view name;
    int width;
    int height;

    QRect whole() const { return {0, 0, width, height}; }
    testsupport::XServerOptions serverOptions() const { return {.size = {width, height}, .arguments = {}}; }
    friend void PrintTo(const ScreenSize &size, std::ostream *out) { *out << size.name; }
};

const std::array kScreenSizes = {ScreenSize{"1024x768", 1024, 768}, ScreenSize{"1280x1024", 1280, 1024}};

// Maximized, out of the task bar and the pager: what xprop shows in _NET_WM_STATE.
const std::set<std::string> kMaximizedOutsideTaskBar = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                                        "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"};

std::string history(const std::vector<WindowChange> &changes)
{
    std::string text;
    for (const WindowChange &change : changes)
        text += (text.empty() ? "" : ", ") + e2e::describe(change);
    return text;
}

// No window manager: the program's windows are the root window's children, and the server
// reports every change made to them.
class WithoutWindowManager : public TrickOnScreen, public ::testing::WithParamInterface<ScreenSize>
{
protected:
    WithoutWindowManager() : TrickOnScreen(GetParam().serverOptions()) {}

    // The server created the window covering the screen, mapped it once, and never gave it
    // another place or size.
    void expectPlacedOnce(xcb_window_t window, std::string_view screen)
    {
        const std::vector<WindowChange> changes = m_watcher.changesOf(window);
        std::cout << screen << " window: " << history(changes) << "\n";
        ASSERT_FALSE(changes.empty()) << screen << ": the server reported nothing";
        EXPECT_EQ(changes.front().kind, WindowChange::Kind::Created) << screen << ": " << history(changes);
        EXPECT_EQ(std::ranges::count(changes, WindowChange::Kind::Mapped, &WindowChange::kind), 1)
            << screen << ": " << history(changes);
        for (const WindowChange &change : changes) {
            if (change.kind == WindowChange::Kind::Created || change.kind == WindowChange::Kind::Configured) {
                EXPECT_TRUE(change.geometry == GetParam().whole()) << screen << ": " << history(changes);
            }
        }
    }

    e2e::WindowWatcher m_watcher{m_server.display()};
};

TEST_P(WithoutWindowManager, EachScreenIsCreatedAndMappedWhereItStays)
{
    launch();
    const Seen selection = waitForSelection();
    EXPECT_EQ(m_server.windowStates(selection.window), kMaximizedOutsideTaskBar);
    xdotool({"key", "space"});
    const Seen reveal = waitForReveal(selection);
    EXPECT_EQ(m_server.windowStates(reveal.window), kMaximizedOutsideTaskBar);
    expectTrick(selection, reveal);
    endWith({"key", "space"});

    expectPlacedOnce(selection.window, "selection");
    expectPlacedOnce(reveal.window, "reveal");
}

INSTANTIATE_TEST_SUITE_P(Screen, WithoutWindowManager, ::testing::ValuesIn(kScreenSizes),
                         [](const auto &info) { return std::string(info.param.name); });

// The frame a window manager puts around a window: left, right, top, bottom (_NET_FRAME_EXTENTS);
// nothing when it has not said.
std::optional<std::array<std::uint32_t, 4>> frameExtents(const testsupport::XServer &server, xcb_window_t window)
{
    xcb_connection_t *const connection = server.connection();
    const std::vector<std::uint32_t> values = testsupport::property32(
        connection, window, testsupport::internAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (values.size() != 4)
        return std::nullopt;
    return std::array<std::uint32_t, 4>{values[0], values[1], values[2], values[3]};
}

// Under openbox, started on the test's own server: it puts each window into a frame of its own
// and its work area is the whole screen (there is no panel).
class UnderOpenbox : public TrickOnScreen, public ::testing::WithParamInterface<ScreenSize>
{
protected:
    UnderOpenbox() : TrickOnScreen(GetParam().serverOptions()) {}

    // Maximized by the manager, which keeps it so, and without decorations. That it covers
    // the screen is part of seeing it.
    void expectMaximizedUndecorated(const Seen &seen, std::string_view screen) const
    {
        EXPECT_EQ(m_server.windowStates(seen.window), kMaximizedOutsideTaskBar) << screen;
        const auto extents = frameExtents(m_server, seen.window);
        ASSERT_TRUE(extents) << screen << ": openbox has not framed the window";
        EXPECT_TRUE(*extents == (std::array<std::uint32_t, 4>{})) << screen << ": decorated, frame extents "
                                                                  << (*extents)[0] << " " << (*extents)[1] << " "
                                                                  << (*extents)[2] << " " << (*extents)[3];
    }

    e2e::Openbox m_openbox{m_server.display()};
};

TEST_P(UnderOpenbox, TheWindowManagerMaximizesEachScreen)
{
    launch();
    const Seen selection = waitForSelection();
    expectMaximizedUndecorated(selection, "selection");
    xdotool({"key", "space"});
    const Seen reveal = waitForReveal(selection);
    expectMaximizedUndecorated(reveal, "reveal");
    expectTrick(selection, reveal);
    endWith({"key", "space"});
}

INSTANTIATE_TEST_SUITE_P(Screen, UnderOpenbox, ::testing::ValuesIn(kScreenSizes),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
