// Keyboard: XTEST fake input and GetInputFocus.
#include "bench/keyboard.h"

#include <xcb/xtest.h>

#include <stdexcept>
#include <thread>

namespace bench {

namespace {

// Compared with every keysym in the server's keyboard mapping to find the key code that produces
// space.
constexpr xcb_keysym_t kSpaceKeysym = 0x20;

using testsupport::XcbReply;

xcb_keycode_t spaceKeycode(xcb_connection_t *connection)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    // The X protocol keeps key codes between 8 and 255, so this inclusive count is at most 248 and
    // fits in a uint8_t.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                       nullptr));
    // The reply is one flat list with keysyms_per_keycode entries for each key code, so entry i
    // belongs to key code min_keycode + i / keysyms_per_keycode; with 4 per code, entry 9 is
    // min_keycode + 2.
    if (mapping && mapping->keysyms_per_keycode > 0) {
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
        for (int i = 0; i < length; ++i)
            if (keysyms[i] == kSpaceKeysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + i / mapping->keysyms_per_keycode);
    }
    // Also reached when the mapping request itself fails, not only when no key produces space.
    throw std::runtime_error("the X server's keyboard has no key for space");
}

} // namespace

Keyboard::Keyboard(const testsupport::XServer &server) : m_connection(server.connection()), m_root(server.root())
{
    // A null reply means the server lacks the extension or the request failed; either way no key
    // can be faked.
    const XcbReply<xcb_test_get_version_reply_t> version(
        xcb_test_get_version_reply(m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr));
    if (!version)
        throw std::runtime_error("the X server has no XTEST extension for key presses");
    m_space = spaceKeycode(m_connection);
}

void Keyboard::waitForFocus(std::chrono::milliseconds limit, const std::string &what) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const XcbReply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        if (!focus)
            throw std::runtime_error("lost the connection to the X server while waiting for " + what);
        // None and PointerRoot name no window, and the root is treated the same way, so only a
        // real client window ends the wait.
        if (focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus->focus != m_root)
            return;
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("timed out waiting for " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Keyboard::pressSpace() const
{
    // No window and no position are given, and the events use the server's current time, so this
    // is one press of the key followed by its release.
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, m_space, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, m_space, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Without the flush, both requests could stay in xcb's output buffer instead of reaching the
    // server.
    xcb_flush(m_connection);
}

} // namespace bench
