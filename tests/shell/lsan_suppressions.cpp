// Leak checking of the window tests in sanitizer builds: the font library
// under Qt keeps caches for the whole process that it never frees. This
// hook is read only by the leak checker.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
