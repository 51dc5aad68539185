// Sanitizer builds of the window tests. The font and bus libraries under Qt
// keep process-long caches they never free; Qt's own threads synchronise
// inside libraries the build does not instrument, where the race detector
// sees races that are not there. These hooks are read only by the
// sanitizers.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\nrace:libQt6Gui.so\nrace:libQt6DBus.so\nrace:libQt6XcbQpa.so\n"
           "race:libglib-2.0.so\nrace:libdbus-1.so\n";
}
