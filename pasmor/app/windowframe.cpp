// SPDX-License-Identifier: MIT
#include "windowframe.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef PASMOR_HAS_XCB
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>

namespace pasmor {
namespace {

// Builds the Motif frame hints and writes them as a property of an X11 window; without XCB support
// or an X11 connection, setFrameWithoutButtons does nothing. The first two constants mark which
// fields of FrameHints count, and the others are bits of those two fields.
constexpr quint32 HintFunctions = 1u << 0;
constexpr quint32 HintDecorations = 1u << 1;
constexpr quint32 FunctionResize = 1u << 1;
constexpr quint32 FunctionMove = 1u << 2;
constexpr quint32 DecorBorder = 1u << 1;
constexpr quint32 DecorResize = 1u << 2;
constexpr quint32 DecorTitle = 1u << 3;

} // namespace

FrameHints framedWithoutButtons(bool sizeable)
{
    // Naming the functions is what takes the buttons away: without the functions flag a
    // window manager allows all of them, close, minimise and maximise included.
    FrameHints hints;
    hints.flags = HintFunctions | HintDecorations;
    // A fixed window gets functions 4 and decorations 10, a sizeable one 6 and 14.
    hints.functions = FunctionMove | (sizeable ? FunctionResize : 0);
    hints.decorations = DecorBorder | DecorTitle | (sizeable ? DecorResize : 0);
    return hints;
}

void setFrameWithoutButtons(QWidget *window, bool sizeable)
{
#ifdef PASMOR_HAS_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    // The 0 asks the server to create the atom if no program has done so yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::strlen(Name), Name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return;
    const FrameHints hints = framedWithoutButtons(sizeable);
    // Five items of 32 bits are read straight from the struct, so FrameHints must keep its five
    // fields, their order and their size.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        reply->atom, reply->atom, 32, 5, &hints);
    std::free(reply);
    // xcb queues requests; the flush sends this one now rather than at some later call.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
    Q_UNUSED(sizeable);
#endif
}

} // namespace pasmor
