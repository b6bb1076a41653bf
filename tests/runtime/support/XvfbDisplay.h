#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace testsupport {

// A private X server for tests that need a real window. Xvfb writes its
// display number to a pipe once it accepts clients, so no waiting on time is
// needed. available() is false when Xvfb is not installed or cannot start.
class XvfbDisplay {
public:
    // `screen` is the screen's width x height x depth.
    explicit XvfbDisplay(const std::string& screen = "1280x800x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                              "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        const char* previous = std::getenv("DISPLAY");
        if (previous) previousDisplay_ = previous, hadDisplay_ = true;
        setenv("DISPLAY", display_.c_str(), 1);
    }

    ~XvfbDisplay() {
        if (hadDisplay_)
            setenv("DISPLAY", previousDisplay_.c_str(), 1);
        else
            unsetenv("DISPLAY");
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // The one server of the test program, started on first use and stopped
    // at exit. Window tests hold SDL's video initialised for the rest of the
    // process, still connected to the server it first met, so every window
    // test of one run (a filter may pick several) must find that server.
    static XvfbDisplay& shared() {
        static XvfbDisplay display;
        return display;
    }

    bool available() const { return !display_.empty(); }
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace testsupport
