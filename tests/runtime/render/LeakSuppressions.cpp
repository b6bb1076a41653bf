// Fontconfig keeps pattern caches for the life of the process and loses track
// of some of them at exit; LeakSanitizer would report those as our leaks.
// The sanitizer runtime calls this hook once at start-up.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
