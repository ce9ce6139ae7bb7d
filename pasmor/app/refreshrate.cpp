// SPDX-License-Identifier: MIT
#include "refreshrate.h"

#include <QGuiApplication>
#include <QScreen>

#ifdef PASMOR_HAS_XCB_RANDR
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace pasmor {
namespace {

#ifdef PASMOR_HAS_XCB_RANDR
// Finds a screen's refresh rate, on X11 by asking the RandR extension and elsewhere through Qt.
// The X11 path goes from the screen's name to the output, from there to its CRTC, and on to the
// mode whose timings give the rate. Each reply is a malloc'ed block owned by a smart pointer, so
// every early return frees it.
template<class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template<class Reply> Owned<Reply> owned(Reply *reply)
{
    return {reply, &std::free};
}

// The rate of the mode that drives the RandR output named like the screen; none where the
// mode has no timings.
std::optional<double> randrRate(xcb_connection_t *connection, const QString &outputName)
{
    const xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!root)
        return std::nullopt;
    // Errors are not collected (the null argument), so a failed request shows only as a null
    // reply.
    auto resources = owned(xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, root->root), nullptr));
    if (!resources)
        return std::nullopt;
    // This points into the memory of `resources`, which must stay alive during the loop.
    const xcb_randr_output_t *outputs =
        xcb_randr_get_screen_resources_current_outputs(resources.get());
    for (int i = 0; i < resources->num_outputs; ++i) {
        auto output = owned(xcb_randr_get_output_info_reply(
            connection,
            xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp),
            nullptr));
        // An output without a CRTC is not showing anything and has no current mode.
        if (!output || output->crtc == XCB_NONE)
            continue;
        // The name in the reply is not null-terminated, so its length is passed along.
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char *>(xcb_randr_get_output_info_name(output.get())),
            xcb_randr_get_output_info_name_length(output.get()));
        if (name != outputName)
            continue;
        auto crtc = owned(xcb_randr_get_crtc_info_reply(
            connection,
            xcb_randr_get_crtc_info(connection, output->crtc, resources->config_timestamp),
            nullptr));
        if (!crtc)
            return std::nullopt;
        const xcb_randr_mode_info_t *modes =
            xcb_randr_get_screen_resources_current_modes(resources.get());
        const int count = xcb_randr_get_screen_resources_current_modes_length(resources.get());
        for (int m = 0; m < count; ++m) {
            if (modes[m].id != crtc->mode)
                continue;
            // The rate is the pixel clock divided by the whole frame, blanking included: 148500000
            // / (2200 * 1125) is 60. Converting before multiplying avoids integer overflow.
            const double dots = double(modes[m].htotal) * double(modes[m].vtotal);
            if (modes[m].dot_clock == 0 || dots <= 0)
                return std::nullopt;
            return double(modes[m].dot_clock) / dots;
        }
        return std::nullopt;
    }
    return std::nullopt;
}
#endif

} // namespace

std::optional<double> reportedRefreshRate(const QScreen *screen)
{
    if (!screen)
        return std::nullopt;
#ifdef PASMOR_HAS_XCB_RANDR
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection())
            return randrRate(x11->connection(), screen->name());
    }
#endif
    return screen->refreshRate();
}

} // namespace pasmor
