// SPDX-License-Identifier: MIT
#include "platform/widgets/windowmanager.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef PLATFORM_HAS_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace platform {

#ifdef PLATFORM_HAS_XCB
namespace {

// Asks the X server which actions the window manager allows on a window and looks for minimising
// among them. Both atoms are looked up first, then the window's property is read and searched.
// Failure at any step gives an empty result, so false means that a list was read and lacks the
// action. Replies from xcb are allocated with malloc, hence a deleter that calls free.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 1 asks only for an existing atom: a name nobody has registered gives XCB_ATOM_NONE
    // instead of being created.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace
#endif

std::optional<bool> windowManagerOffersMinimise(const QWidget *window)
{
#ifdef PLATFORM_HAS_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // internalWinId, unlike winId, does not create a native window; it is 0 until there is one.
    if (!x11 || !x11->connection() || !window->internalWinId())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t allowed = atom(connection, "_NET_WM_ALLOWED_ACTIONS");
    const xcb_atom_t minimise = atom(connection, "_NET_WM_ACTION_MINIMIZE");
    if (allowed == XCB_ATOM_NONE || minimise == XCB_ATOM_NONE)
        return std::nullopt;
    // A window manager lists a few dozen actions at most.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window->internalWinId()), allowed,
                         XCB_ATOM_ATOM, 0, 64),
        nullptr));
    // A property that is not set comes back with type none, so it ends here as unknown, not as
    // false.
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return std::nullopt;
    // The list lies inside the reply, which must outlive the search.
    const auto *actions = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes hold 3 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(actions, actions + count, minimise) != actions + count;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

} // namespace platform
