// SPDX-License-Identifier: MIT
// bench-mapwatch [--settle <ms>] [--timeout <ms>] -- <program> [arguments...]
// Starts the program and waits for the first top-level window mapped on the display's root
// window (the X server must run nothing else), then for the first drawing into that window.
// Prints on one line: the milliseconds from the start to that map, the program's peak resident
// memory in KiB (VmHWM) read --settle ms after the map (300 by default), the window's size, and
// the milliseconds from the start to the first drawing ("-" when none came within the timeout).
// Then ends the program. Exit status 1 when no window appeared or the program ended first.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long peakMemoryKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    int settleMs = 300;
    int timeoutMs = 60000;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc)
            timeoutMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: bench-mapwatch [--settle ms] [--timeout ms] -- program...\n");
        return 2;
    }

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench-mapwatch: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root,
                                                                       XCB_CW_EVENT_MASK, &mask));
    // Drawing shows as damage: each top-level window is watched from its creation, before the
    // program can draw into it.
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    const bool canWatchDrawing = damage && damage->present;
    if (canWatchDrawing) {
        std::free(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    }

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    if (pid < 0)
        return 2;

    xcb_window_t window = 0;
    Clock::time_point mapped;
    std::optional<Clock::time_point> drawn;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    // Reads the events at hand: windows created, the first map, drawing into the mapped window.
    const auto readEvents = [&] {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY && canWatchDrawing) {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->parent == root && !created->override_redirect) {
                    xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == root && !map->override_redirect && !window) {
                    mapped = Clock::now();
                    window = map->window;
                }
            } else if (canWatchDrawing && type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (window && damaged->drawable == window && !drawn)
                    drawn = Clock::now();
            }
            std::free(event);
        }
    };
    const auto waitedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    while (!window || (canWatchDrawing && !drawn)) {
        if (waitedMs() > timeoutMs || waitpid(pid, nullptr, WNOHANG) == pid) {
            if (window)
                break;
            std::fprintf(stderr, "bench-mapwatch: no window from %s\n", argv[first]);
            endProgram(pid);
            return 1;
        }
        readEvents();
        if (!window || (canWatchDrawing && !drawn))
            poll(&watch, 1, 5);
    }

    int width = 0, height = 0;
    if (xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)) {
        width = geometry->width;
        height = geometry->height;
        std::free(geometry);
    }
    std::this_thread::sleep_until(mapped + std::chrono::milliseconds(settleMs));
    const long peak = peakMemoryKiB(pid);
    endProgram(pid);
    xcb_disconnect(connection);
    const auto sinceStart = [&](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - start).count();
    };
    std::printf("%.3f %ld %d %d ", sinceStart(mapped), peak, width, height);
    if (drawn)
        std::printf("%.3f\n", sinceStart(*drawn));
    else
        std::printf("-\n");
    return 0;
}
