#include "shell/log.h"

#include <cstdio>

namespace kv {

void Log::write(const char* mode, const std::string& text) {
    std::FILE* f = std::fopen(path_.c_str(), mode);
    if (!f) return;
    std::fputs(text.c_str(), f);
    std::fputs("\r\n", f);
    std::fclose(f);
}

void Log::start() { write("wb", "Korvane log."); }

void Log::writ(const std::string& text) { write("ab", text); }

}  // namespace kv
