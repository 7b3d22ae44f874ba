// Owning handles for what libxcb hands out: connections and replies.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace testsupport {

struct XcbDisconnect
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
/// A reply of libxcb, freed with free() as libxcb asks.
template <class Reply> using XcbReply = std::unique_ptr<Reply, FreeReply>;

} // namespace testsupport
