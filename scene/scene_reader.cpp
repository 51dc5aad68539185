#include "scene/scene_reader.h"

#include <cmath>
#include <cstdio>

#include "images/regular_file.h"
#include "scene/scene_numbers.h"
#include "scene/scene_text.h"

namespace kv {

namespace {

// Header and option lines longer than this keep only their first part.
constexpr size_t kMaxLine = 1 << 20;

// Reads one number; at the end of the file it is 0. A number that breaks
// the syntax reads as 0 and marks the line bad.
double readReal(SceneText& text, bool& bad) {
    const std::string token = text.readToken();
    double v = 0;
    if (!token.empty() && !parseSceneReal(token, v)) {
        bad = true;
        v = 0;
    }
    return v;
}

void checkRead(const SceneText& text) {
    if (text.failed()) throw InputError("Error reading the scene file");
}

void applyOptionLine(const std::string& s, SceneHost& host) {
    static const struct {
        const char* keyword;
        MenuOption option;
    } kOptions[] = {{"fsaa", MenuOption::Fsaa},
                    {"pcor", MenuOption::Pcor},
                    {"light", MenuOption::Light},
                    {"zbuf", MenuOption::Zbuf}};
    const bool on = s.size() > 1 && s[1] == '+';
    const std::string keyword = s.size() > 2 ? s.substr(2) : std::string();
    for (const auto& o : kOptions) {
        if (keyword == o.keyword) {
            if (host.checked(o.option) != on) host.click(o.option);
            return;
        }
    }
}

// "R G B" after the "//": one blank after R, one blank after G, then B.
uint32_t parseColour(const std::string& rgb, SceneHost& host) {
    std::string rest = rgb;
    int32_t parts[3] = {0, 0, 0};
    for (int n = 0; n < 3; ++n) {
        std::string text;
        if (n < 2) {
            const size_t blank = rest.find(' ');
            text = blank == std::string::npos ? std::string() : rest.substr(0, blank);
            rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
        } else {
            text = rest;
        }
        if (!parseSceneInteger(text, parts[n])) {
            host.writ(kRgbErrors[n]);
            throw InputError(kRgbErrors[n]);
        }
    }
    // Built in 32-bit arithmetic: a component above 255 carries into the next.
    uint32_t colour = static_cast<uint32_t>(parts[0]) * 256u + static_cast<uint32_t>(parts[1]);
    return colour * 256u + static_cast<uint32_t>(parts[2]);
}

int32_t groupCount(const std::string& s) {
    const size_t open = s.find('('), close = s.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return 0;
    int32_t count = 0;
    parseSceneInteger(s.substr(open + 1, close - open - 1), count);
    return count;
}

void readPolygon(State& st, SceneText& text) {
    if (st.p >= kMaxPolys) throw InputError(kTooManyPolygons);
    ++st.p;
    bool bad = false;
    poly& pl = st.a[st.p];
    for (int j = 1; j <= 4; ++j) {
        pl[j].x = readReal(text, bad);
        pl[j].y = readReal(text, bad);
        pl[j].z = readReal(text, bad);
    }
    text.readln();
    checkRead(text);
    if (bad) throw InputError(kInvalidNumber);
    st.c[st.p] = st.u;
}

void readGroup(State& st, const std::string& s, SceneText& text, SceneHost& host) {
    if (st.u >= kMaxSlots) throw InputError(kTooManyGroups);
    ++st.u;
    const size_t open = s.find('(');
    const std::string fn =
        open == std::string::npos || open == 0 ? std::string() : s.substr(0, open - 1);
    texture& slot = st.b[st.u];
    if (fn.rfind("//", 0) == 0) {
        const uint32_t colour = parseColour(fn.substr(2), host);
        slot.fill(colour);
    } else {
        host.loadtexture(slot, fn);
    }
    const int32_t count = groupCount(s);
    for (int32_t n = 0; n < count; ++n) readPolygon(st, text);
}

// Keyboard limits from the radius of the scene about its pivot.
void setKeyboardLimits(State& st) {
    double dmax = 0;
    for (int32_t i = 1; i <= st.p; ++i) {
        for (int j = 1; j <= 4; ++j) {
            const coord3d& v = st.a[i][j];
            const double d = std::sqrt((v.x - st.cx) * (v.x - st.cx) +
                                       (v.y - st.cy) * (v.y - st.cy) +
                                       (v.z - st.cz) * (v.z - st.cz));
            if (d > dmax) dmax = d;
        }
    }
    st.zlimit = (st.cz - dmax) * 0.8;
    double kb = st.zlimit * 0.1;
    if (kb < 1) kb = 1;
    st.kbConst = kb;
}

}  // namespace

void Open3ds(State& st, const std::string& name, SceneHost& host) {
    st.u = 0;
    st.p = 0;
    std::string error;
    FilePtr f = openRegularFile(name, &error);
    if (!f) throw InputError(error);
    SceneText text(f.get());

    bool bad = false;
    st.cx = readReal(text, bad);
    st.cy = readReal(text, bad);
    st.cz = readReal(text, bad);
    text.readln();
    checkRead(text);
    if (bad) throw InputError(kInvalidNumber);

    while (!text.seekEof()) {
        const std::string s = text.readLine(kMaxLine);
        if (!s.empty() && s[0] == '+')
            applyOptionLine(s, host);
        else
            readGroup(st, s, text, host);
    }
    checkRead(text);

    st.rott = false;
    host.moveWorld(0, 0, 20);
    f.reset();
    setKeyboardLimits(st);
    host.message(kPressSpace);
}

}  // namespace kv
