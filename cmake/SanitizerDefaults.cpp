// Built into every program of a sanitized build, so that each one, the
// application and the headless runner too, runs clean without any
// environment: the leak checker skips these leaks of system libraries.
// Options given in LSAN_OPTIONS still apply on top.
extern "C" const char* __lsan_default_suppressions() {
    return
        // Libraries SDL loads (D-Bus, X11 and GL drivers); none of them is ours.
        "leak:libdbus-1.so\n"
        "leak:libX11.so\n"
        "leak:libGLX\n"
        "leak:libGL.so\n"
        // Fontconfig keeps pattern caches for the life of the process and
        // loses track of some of them at exit.
        "leak:libfontconfig.so\n"
        // GTK, GLib and WebKit keep their per-process state (type
        // registrations, the toolkit's display, the web engine's allocator)
        // until exit.
        "leak:libjavascriptcoregtk-4.1.so\n"
        "leak:libwebkit2gtk-4.1.so\n"
        "leak:libgtk-3.so\n"
        "leak:libgdk-3.so\n"
        "leak:libgobject-2.0.so\n"
        "leak:libglib-2.0.so\n";
}

// Suppressed leaks are expected: no table of them at exit.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
