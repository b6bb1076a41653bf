# Every outside library comes from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(WEBKITGTK REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
find_package(pugixml REQUIRED)
find_package(box2d REQUIRED)
find_package(Threads REQUIRED)

# Everything the runtime builds on, in one target: the runtime links it
# privately, and so do the tests and tools that reach the libraries directly
# (a test that reads a PNG back through Cairo).
add_library(bixnuna_platform INTERFACE)
target_link_libraries(bixnuna_platform INTERFACE
  PkgConfig::SDL2 PkgConfig::ALSA PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::CURL
  PkgConfig::WEBKITGTK pugixml::pugixml box2d::box2d Threads::Threads)
