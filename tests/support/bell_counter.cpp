// BellCounter: XKEYBOARD bell notifications, next to the root window's children coming and going.
#include "tests/support/bell_counter.h"

#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/uio.h>

namespace testsupport {

namespace {

// The XKEYBOARD requests and event the bell counter needs; libxcb has no header for them
// without libxcb-xkb's development files, so they are sent as the protocol lays them out.
xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

// Minor opcodes and event kind as the XKEYBOARD protocol names them.
constexpr std::uint8_t kXkbUseExtension = 0;
constexpr std::uint8_t kXkbSelectEvents = 1;
constexpr std::uint8_t kXkbBellNotify = 8;
// The bell-notify bit in the event-type masks of SelectEvents.
constexpr std::uint16_t kXkbBellNotifyMask = 1u << kXkbBellNotify;
constexpr std::uint16_t kXkbUseCoreKeyboard = 0x100;

// Request fields in wire order, totalling 8 bytes. Each request type must be a multiple of 4 bytes
// for sendXkb.
struct XkbUseExtensionRequest
{
    std::uint8_t majorOpcode = 0; // filled in by libxcb, as is the length
    std::uint8_t minorOpcode = kXkbUseExtension;
    std::uint16_t length = 0;
    std::uint16_t wantedMajor = 1;
    std::uint16_t wantedMinor = 0;
};

// 16 bytes in wire order. Only bell notifications are affected and selected.
struct XkbSelectEventsRequest
{
    std::uint8_t majorOpcode = 0;
    std::uint8_t minorOpcode = kXkbSelectEvents;
    std::uint16_t length = 0;
    std::uint16_t deviceSpec = kXkbUseCoreKeyboard;
    std::uint16_t affectWhich = kXkbBellNotifyMask;
    std::uint16_t clear = 0;
    std::uint16_t selectAll = kXkbBellNotifyMask; // so no per-event details follow
    std::uint16_t affectMap = 0;
    std::uint16_t map = 0;
};

// Sends one fixed-size XKEYBOARD request; returns its sequence number.
template <class Request> unsigned sendXkb(xcb_connection_t *connection, Request &request, bool hasReply)
{
    // X request lengths are counted in 4-byte units, so a request cannot end part-way through a
    // unit.
    static_assert(sizeof(Request) % 4 == 0);
    iovec parts[4]; // libxcb uses the two before the request itself
    parts[2] = {&request, sizeof request};
    parts[3] = {nullptr, 0};
    // The fields are two iovec parts, the extension, the minor opcode, and whether the request has
    // no reply (1) or has one (0).
    const xcb_protocol_request_t protocol{2, &g_xkbExtension, request.minorOpcode,
                                         static_cast<std::uint8_t>(hasReply ? 0 : 1)};
    // A checked request keeps the error of a request without a reply for xcb_request_check,
    // instead of delivering it as an event.
    return xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

void checkVoid(xcb_connection_t *connection, unsigned sequence, const std::string &what)
{
    // Flushes and waits until the server has handled the request. The error is freed before
    // throwing, so only its code is kept.
    if (xcb_generic_error_t *error = xcb_request_check(connection, {sequence})) {
        const int code = error->error_code;
        std::free(error);
        throw std::runtime_error(what + " failed with X error " + std::to_string(code));
    }
}

} // namespace

BellCounter::BellCounter(const std::string &display)
    : m_connection(xcb_connect(display.c_str(), nullptr))
{
    xcb_connection_t *const connection = m_connection.get();
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("cannot connect to " + display + " to count bells");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    m_clientMask = ~xcb_get_setup(connection)->resource_id_mask;
    // libxcb asks the server once and caches the answer. first_event is the base type of every
    // XKEYBOARD event.
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &g_xkbExtension);
    if (!xkb || !xkb->present)
        throw std::runtime_error(display + " has no XKEYBOARD extension to report bells");
    m_xkbFirstEvent = xkb->first_event;

    XkbUseExtensionRequest use;
    xcb_generic_error_t *error = nullptr;
    // The reply is owned by XcbReply. free on a null error does nothing, so the error is freed
    // without a test.
    const XcbReply<std::uint8_t> used(
        static_cast<std::uint8_t *>(xcb_wait_for_reply(connection, sendXkb(connection, use, true), &error)));
    std::free(error);
    if (!used || used.get()[1] == 0) // the reply's second byte: supported
        throw std::runtime_error(display + " does not let this client use XKEYBOARD 1.0");

    XkbSelectEventsRequest select;
    // Bells are selected before the root's children are followed; both requests are checked, so
    // the constructor only returns with both in force.
    checkVoid(connection, sendXkb(connection, select, false), "selecting XKB bell notifications");
    // SubstructureNotify on the root brings a create and a destroy event for each direct child of
    // the root.
    const std::uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    checkVoid(connection,
              xcb_change_window_attributes_checked(connection, m_root, XCB_CW_EVENT_MASK, &substructure).sequence,
              "following the root window's children");
}

void BellCounter::take(const xcb_generic_event_t &event)
{
    // Clears the bit X sets on events sent by another client, so those events are recognised by
    // type as well.
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
        const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
        // Only children of the root are counted as top-level windows; with no window manager,
        // program windows are created there directly.
        if (created.parent == m_root) {
            m_windows.insert(created.window);
            // Windows of one client share the bits under m_clientMask, so this counts each
            // client's top-level windows created since construction.
            ++m_createdByClient[created.window & m_clientMask];
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        // Erasing an id that was never recorded, such as a window created before construction,
        // changes nothing.
        m_windows.erase(reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window);
    } else if (type == m_xkbFirstEvent && event.pad0 == kXkbBellNotify) { // pad0: the XKB event's kind
        ++m_bells;
    }
}

std::optional<int> BellCounter::bellsOnceProgramGone(std::uint32_t programWindow, std::chrono::milliseconds limit)
{
    xcb_connection_t *const connection = m_connection.get();
    // The client owning programWindow. All windows with the same masked bits belong to it.
    const std::uint32_t client = programWindow & m_clientMask;
    const auto programWindowsLeft = [&] {
        return std::ranges::count_if(m_windows, [&](std::uint32_t window) { return (window & m_clientMask) == client; });
    };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Every queued event is taken before deciding, so bells and destroys already received are
        // counted.
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            take(*event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            throw std::runtime_error("the bell counter's connection broke");
        // At least one window of the client must have been created. Otherwise a program that has
        // not opened its windows yet would look gone. operator[] adds a zero entry for a new
        // client.
        if (m_createdByClient[client] > 0 && programWindowsLeft() == 0)
            return m_bells;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            return std::nullopt;
        // Waits until the connection is readable or the time left runs out. The result is not
        // needed: the next turn drains the events and checks the deadline again.
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

} // namespace testsupport
