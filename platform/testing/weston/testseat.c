// SPDX-License-Identifier: MIT
// A compositor module for the end-to-end tests under a headless weston: a seat with a keyboard
// that types what the test asks, and a report of the windows on the screen as the compositor
// sees them. The test talks to it through a named pipe (NARZEDZIA_WESTON_CONTROL), one command a
// line:
//   key <code>        presses and releases a key (Linux input codes, e.g. 28 for Return)
//   press <code>      holds a key down (a modifier, e.g. 100 for the right Alt)
//   release <code>    lets it go
//   report <n>        writes the windows to NARZEDZIA_WESTON_REPORT, ending with "end <n>"
// The report has one line per output ("output <name> <width> <height>") and one per shown
// window: "window <app id>\t<title>\t<x> <y> <width> <height>\t<focus 0|1>\t<state>".
#define _GNU_SOURCE
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <wayland-server-core.h>

// The seat and input entry points libweston exports for its input backends.
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec,
                      const char *seat_name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void weston_seat_release(struct weston_seat *seat);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

struct test_seat
{
    struct weston_compositor *compositor;
    struct weston_seat seat;
    struct wl_event_source *source;
    struct wl_listener destroy;
    int fd;
    char *report_path;
    char line[4096];
    size_t used;
};

static void send_key(struct test_seat *test, uint32_t code, enum wl_keyboard_key_state state)
{
    struct timespec now;
    weston_compositor_get_time(&now);
    notify_key(&test->seat, &now, code, state, STATE_UPDATE_AUTOMATIC);
}

static void write_report(struct test_seat *test, const char *stamp)
{
    char temporary[4200];
    snprintf(temporary, sizeof temporary, "%s.part", test->report_path);
    FILE *out = fopen(temporary, "w");
    if (!out)
        return;
    struct weston_output *output;
    wl_list_for_each(output, &test->compositor->output_list, link)
        fprintf(out, "output %s %d %d\n", output->name, output->width, output->height);

    struct weston_keyboard *keyboard = weston_seat_get_keyboard(&test->seat);
    struct weston_layer *layer;
    wl_list_for_each(layer, &test->compositor->layer_list, link)
    {
        struct weston_view *view;
        wl_list_for_each(view, &layer->view_list.link, layer_link.link)
        {
            struct weston_surface *surface = view->surface;
            if (!weston_surface_is_desktop_surface(surface) || !weston_surface_is_mapped(surface))
                continue;
            struct weston_desktop_surface *window = weston_surface_get_desktop_surface(surface);
            const char *id = weston_desktop_surface_get_app_id(window);
            const char *title = weston_desktop_surface_get_title(window);
            struct weston_geometry box = weston_desktop_surface_get_geometry(window);
            const char *state = weston_desktop_surface_get_fullscreen(window)  ? "fullscreen"
                                : weston_desktop_surface_get_maximized(window) ? "maximized"
                                                                               : "normal";
            fprintf(out, "window %s\t%s\t%d %d %d %d\t%d\t%s\n", id ? id : "", title ? title : "",
                    (int)view->geometry.x + box.x, (int)view->geometry.y + box.y, box.width,
                    box.height, keyboard && keyboard->focus == surface, state);
        }
    }
    fprintf(out, "end %s\n", stamp);
    fclose(out);
    rename(temporary, test->report_path);
}

static void run_command(struct test_seat *test, char *command)
{
    char *argument = strchr(command, ' ');
    if (argument)
        *argument++ = '\0';
    else
        argument = "";
    if (strcmp(command, "report") == 0) {
        write_report(test, argument);
        return;
    }
    const uint32_t code = (uint32_t)strtoul(argument, NULL, 10);
    if (strcmp(command, "key") == 0 || strcmp(command, "press") == 0)
        send_key(test, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    if (strcmp(command, "key") == 0 || strcmp(command, "release") == 0)
        send_key(test, code, WL_KEYBOARD_KEY_STATE_RELEASED);
}

static int control_readable(int fd, uint32_t mask, void *data)
{
    struct test_seat *test = data;
    (void)mask;
    for (;;) {
        const ssize_t got = read(fd, test->line + test->used, sizeof test->line - 1 - test->used);
        if (got <= 0)
            break;
        test->used += (size_t)got;
        char *end;
        while ((end = memchr(test->line, '\n', test->used))) {
            *end = '\0';
            run_command(test, test->line);
            const size_t rest = test->used - (size_t)(end + 1 - test->line);
            memmove(test->line, end + 1, rest);
            test->used = rest;
        }
        if (test->used == sizeof test->line - 1)
            test->used = 0; // a line too long to be a command
    }
    return 0;
}

static void compositor_destroyed(struct wl_listener *listener, void *data)
{
    struct test_seat *test = wl_container_of(listener, test, destroy);
    (void)data;
    wl_event_source_remove(test->source);
    close(test->fd);
    weston_seat_release(&test->seat);
    free(test->report_path);
    free(test);
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
    (void)argc;
    (void)argv;
    const char *control = getenv("NARZEDZIA_WESTON_CONTROL");
    const char *report = getenv("NARZEDZIA_WESTON_REPORT");
    if (!control || !report) {
        weston_log("test seat: NARZEDZIA_WESTON_CONTROL and NARZEDZIA_WESTON_REPORT are needed\n");
        return -1;
    }
    struct test_seat *test = calloc(1, sizeof *test);
    if (!test)
        return -1;
    // Opened for writing too, so the pipe never reads as closed between the test's writes.
    test->fd = open(control, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (test->fd < 0) {
        weston_log("test seat: cannot open %s: %s\n", control, strerror(errno));
        free(test);
        return -1;
    }
    test->compositor = compositor;
    test->report_path = strdup(report);
    weston_seat_init(&test->seat, compositor, "test");
    weston_seat_init_keyboard(&test->seat, NULL);
    test->source = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), test->fd,
                                        WL_EVENT_READABLE, control_readable, test);
    test->destroy.notify = compositor_destroyed;
    weston_compositor_add_destroy_listener_once(compositor, &test->destroy, compositor_destroyed);
    return 0;
}
