// SPDX-License-Identifier: MIT
// bench-mapwatch [--settle <ms>] [--timeout <ms>] -- <program> [arguments...]
// Starts the program and waits for the first top-level window mapped on the display's root
// window (the X server must run nothing else). Prints on one line: the milliseconds from the
// start to that map, the program's peak resident memory in KiB (VmHWM) read --settle ms later
// (300 by default), and the window's size. Then ends the program. Exit status 1 when no window
// appeared or the program ended first.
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
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!window) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (waited > timeoutMs || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "bench-mapwatch: no window from %s\n", argv[first]);
            endProgram(pid);
            return 1;
        }
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == root && !map->override_redirect && !window) {
                    mapped = Clock::now();
                    window = map->window;
                }
            }
            std::free(event);
        }
        if (!window)
            poll(&watch, 1, 5);
    }

    int width = 0, height = 0;
    if (xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)) {
        width = geometry->width;
        height = geometry->height;
        std::free(geometry);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peak = peakMemoryKiB(pid);
    endProgram(pid);
    xcb_disconnect(connection);
    std::printf("%.3f %ld %d %d\n",
                std::chrono::duration<double, std::milli>(mapped - start).count(), peak, width,
                height);
    return 0;
}
