// Start-up: from starting the program until its main window is on the screen
// (mapped by the X server), against mpv starting to its own window in the
// same run. Needs an X server (xvfb-run).
//
//   bench_startup [--runs 15] [--program PATH] [--no-peer]
//
// The player runs with a home folder of its own (a temporary folder: its
// settings file is created on the first run and read on the others, as on a
// user's machine). The first run of each program fills the disk cache and is
// reported apart; the median is over the runs after it.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Launches a program again and again, times each launch by the X server's map notifications and
// prints the statistics. main opens one connection and selects substructure events on the root
// window before the first launch, because timeToWindow waits for its events on that connection.
// measure repeats timeToWindow and reduces the times to a Summary, which print writes out and main
// uses for the ratio and the exit code. A negative time or statistic means no value throughout.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Tries WM_NAME first, then _NET_WM_NAME, and returns the first that is not empty. A window that
// has already gone gives no reply, so the result is an empty string.
std::string windowName(xcb_connection_t *c, xcb_window_t w)
{
    // The second entry stays XCB_ATOM_NONE if interning fails; the server then rejects that query
    // and the loop skips it.
    xcb_atom_t atoms[2] = {XCB_ATOM_WM_NAME, XCB_ATOM_NONE};
    const char netName[] = "_NET_WM_NAME";
    if (auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof netName - 1, netName), nullptr)) {
        atoms[1] = reply->atom;
        free(reply);
    }
    for (xcb_atom_t atom : atoms) {
        // The length is in 4-byte units, so 256 reads at most 1024 bytes of the name.
        auto *reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        if (!reply)
            continue;
        std::string name(static_cast<const char *>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
        free(reply);
        if (!name.empty())
            return name;
    }
    return std::string();
}

// Starts `argv` and waits until it maps a top-level window whose name
// contains `title` (any window for an empty title). Returns the time in ms,
// or a negative value on failure. The program is ended afterwards.
double timeToWindow(xcb_connection_t *c, xcb_window_t root, std::vector<std::string> argv,
                    const std::vector<std::string> &env, const std::string &title)
{
    // These pointers refer into the strings of argv, a copy by value, so both vectors must stay
    // unchanged until posix_spawn has returned.
    std::vector<char *> args;
    for (std::string &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char *> envp;
    for (std::string &e : envCopy)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // Drop events of earlier runs.
    while (xcb_generic_event_t *e = xcb_poll_for_event(c))
        free(e);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output is discarded so that it does not mix with the report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Taken before the spawn, so creating the process counts towards the time.
    const Clock::time_point t0 = Clock::now();
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    posix_spawn_file_actions_destroy(&actions);

    double result = -1;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (result < 0 && msSince(t0) < 30000) {
        // Ask xcb first: it may already hold an event in its own queue, which poll() on the socket
        // would not show.
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            // Returns as soon as data arrives; the 50 ms only bound how late the 30 s limit is
            // noticed.
            poll(&fd, 1, 50);
            continue;
        }
        // The top bit marks events sent by another client, so it is masked off before comparing
        // the type.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Only direct children of the root count, and override-redirect windows such as menus
            // or tooltips do not.
            if (!map->override_redirect && map->event == root) {
                // Read before windowName, whose round trips to the server would otherwise be added
                // to the result.
                const double at = msSince(t0);
                if (title.empty() || windowName(c, map->window).find(title) != std::string::npos)
                    result = at;
            }
        }
        free(event);
    }
    kill(pid, SIGTERM);
    int status = 0;
    // Allows up to 500 x 10 ms = 5 s for a normal exit.
    for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        usleep(10000);
    // If the loop has already reaped the child, this returns -1 rather than 0, so SIGKILL is not
    // sent to a pid that no longer belongs to it.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return result;
}

struct Summary {
    double first = -1, median = -1, min = -1, max = -1;
    int failed = 0;
};

// Launches runs + 1 times: 15 runs mean 16 launches, with the first kept out of the median, min
// and max. A failed launch is counted but adds no time.
Summary measure(xcb_connection_t *c, xcb_window_t root, const std::vector<std::string> &argv,
                const std::vector<std::string> &env, const std::string &title, int runs)
{
    Summary s;
    std::vector<double> times;
    for (int i = 0; i < runs + 1; ++i) {
        const double t = timeToWindow(c, root, argv, env, title);
        if (t < 0) {
            ++s.failed;
            continue;
        }
        if (i == 0)
            s.first = t;
        else
            times.push_back(t);
    }
    if (times.empty())
        return s;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    // Sorted times 200, 210, 230, 300 give (210 + 230) / 2 = 220; with three times it is the one
    // at index 1.
    s.median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    s.min = times.front();
    s.max = times.back();
    return s;
}

void print(const char *name, const Summary &s, int runs)
{
    std::printf("%s: median %.1f ms, min %.1f ms, max %.1f ms over %d runs (first run %.1f ms)%s\n", name,
                s.median, s.min, s.max, runs, s.first, s.failed ? " - some runs showed no window" : "");
}

// Keeps the trailing slash, so "/opt/b/bench" gives "/opt/b/" and a file name can be appended
// directly. A path without a slash gives an empty string, because npos + 1 wraps to 0.
std::string programDir(const char *argv0)
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating zero, hence the explicit length.
    std::string self = n > 0 ? std::string(path, size_t(n)) : std::string(argv0);
    return self.substr(0, self.rfind('/') + 1);
}

double loadAverage()
{
    double load = -1;
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = -1;
        std::fclose(f);
    }
    return load;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 15;
    bool peer = true;
    std::string program = programDir(argv[0]) + "zentrok-player";
    for (int i = 1; i < argc; ++i) {
        // An option without its value falls through to the usage message. Text that is not a
        // number becomes 0 in atoi and is raised to 1.
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--program") && i + 1 < argc)
            program = argv[++i];
        else if (!std::strcmp(argv[i], "--no-peer"))
            peer = false;
        else {
            std::fprintf(stderr, "usage: bench_startup [--runs N] [--program PATH] [--no-peer]\n");
            return 2;
        }
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    // xcb_connect does not return null on failure; the error has to be asked for.
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server (run under xvfb-run)\n");
        return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests, and polling for events does not send them, so the selection must be
    // flushed here.
    xcb_flush(c);

    // A writable array, since mkdtemp replaces the X characters in place.
    char home[] = "/tmp/bench-startup-XXXXXX";
    if (!mkdtemp(home)) {
        std::perror("mkdtemp");
        return 1;
    }
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        // The inherited entries are dropped because with duplicates a lookup could find the old
        // value first.
        if (std::strncmp(*e, "HOME=", 5) && std::strncmp(*e, "QT_QPA_PLATFORM=", 16))
            env.push_back(*e);
    }
    env.push_back(std::string("HOME=") + home);
    env.push_back("QT_QPA_PLATFORM=xcb");

    std::printf("start to a shown main window (load average %.1f):\n", loadAverage());
    std::fflush(stdout);
    const Summary ours = measure(c, root, {program}, env, "ZENTROK VIDEO PLAYER", runs);
    print("  this program", ours, runs);
    std::fflush(stdout);
    if (peer) {
        // The empty title accepts the first top-level window that is mapped.
        const Summary mpv = measure(c, root,
                                    {"/usr/bin/mpv", "--no-config", "--idle=yes", "--force-window=yes",
                                     "--vo=x11", "--ao=null", "--geometry=1200x675"},
                                    env, std::string(), runs);
        print("  mpv to its window", mpv, runs);
        if (ours.median > 0 && mpv.median > 0)
            std::printf("  ratio to mpv: %.2f (target: median at most 250 ms)\n", ours.median / mpv.median);
    }
    // The home folder and what the programs left in it.
    nftw(
        home, [](const char *path, const struct stat *, int, struct FTW *) { return remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
    xcb_disconnect(c);
    // Success depends on this program alone; a peer without a window only loses the ratio line.
    return ours.median > 0 ? 0 : 1;
}
