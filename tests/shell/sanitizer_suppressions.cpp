// Sanitizer builds of the window tests. The font and bus libraries under Qt
// keep process-long caches they never free. Qt and the libraries under it
// are not instrumented, and the accesses they make through the race
// detector's interceptors go unchecked: the tests read the same
// suppression file as the window programs (tools/tests/tsan_qt.supp),
// which says why and which. These hooks are read only by the sanitizers.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

extern "C" const char* __tsan_default_options() {
    return "suppressions=" KV_SOURCE_DIR "/tools/tests/tsan_qt.supp";
}
