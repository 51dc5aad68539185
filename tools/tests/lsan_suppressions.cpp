// Leak checking in sanitizer builds: the font library behind the window
// tests keeps caches for the whole process that it never frees. This hook
// is read only by the leak checker.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
