#pragma once

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testsupport {

// A private X server for tests that need a real window. Xvfb writes its
// display number to a pipe once it accepts clients, so no waiting on time is
// needed. available() is false when Xvfb is not installed or cannot start.
//
// The server ends with the object, whatever ends the test: SDL's video is
// shut first (a later test would otherwise talk to a server that is gone),
// and the server is bound to the test process, so a crashing or killed test
// takes it along.
class XvfbDisplay {
public:
    // `screen` is the screen's width x height x depth.
    explicit XvfbDisplay(const std::string& screen = "1280x800x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                              "-nolisten", "tcp", nullptr};
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);  // the test is gone already
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
            execvp("Xvfb", const_cast<char**>(argv));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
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
        keepLibrariesLoaded();
        for (int i = 0; i < 8 && SDL_WasInit(SDL_INIT_VIDEO); ++i) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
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

    // The one server of the test program, 1920 by 1080, started on first use
    // and stopped at exit. Window tests hold SDL's video initialised for the
    // rest of the process, still connected to the server it first met, and
    // GTK stays on the display it first opened, so every window test of one
    // run (a filter may pick several) must find that server.
    static XvfbDisplay& shared() {
        static XvfbDisplay display("1920x1080x24");
        return display;
    }

    bool available() const { return !display_.empty(); }
    const std::string& name() const { return display_; }

private:
    // SDL unloads the X libraries it loaded when its video is shut, and what
    // they still hold would then read as leaks of an unknown module: every
    // library loaded now stays loaded for the rest of the process.
    static void keepLibrariesLoaded() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }

    pid_t pid_ = 0;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace testsupport
