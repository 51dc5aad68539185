#include "scene/scene_reader.h"

#include <cmath>
#include <cstdio>

#include "files/regular_file.h"
#include "files/scene_numbers.h"
#include "scene/scene_text.h"

namespace kv {

namespace {

// Header and option lines longer than this keep only their first part.
constexpr size_t kMaxLine = 1 << 20;

// One read of one file into a scene of its own.
class Reader {
public:
    Reader(SceneRead& out, SceneText& text, SceneHost& host, const std::string& name)
        : out_(out), t_(out.tables), text_(text), host_(host), name_(name) {}

    void read();

private:
    [[noreturn]] void fail(const std::string& message, int line) const {
        throw InputError(message, name_, line);
    }
    void checkRead() const {
        if (text_.failed()) fail("Error reading the scene file", text_.lineNo());
    }
    double readReal(int& badLine);
    void readPolygon();
    void readGroup(const std::string& s, int line);
    uint32_t parseColour(const std::string& rgb, int line);
    void addOptionLine(const std::string& s);

    SceneRead& out_;
    SceneTables& t_;
    SceneText& text_;
    SceneHost& host_;
    const std::string& name_;
};

// Reads one number; at the end of the file it is 0. A number that breaks
// the syntax reads as 0, and the first such number's line is kept.
double Reader::readReal(int& badLine) {
    const std::string token = text_.readToken();
    double v = 0;
    if (!token.empty() && !parseSceneReal(token, v)) {
        if (badLine == 0) badLine = text_.lineNo();
        v = 0;
    }
    return v;
}

void Reader::addOptionLine(const std::string& s) {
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
            out_.options.emplace_back(o.option, on);
            return;
        }
    }
}

// "R G B" after the "//": one blank after R, one blank after G, then B.
uint32_t Reader::parseColour(const std::string& rgb, int line) {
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
            host_.writ(kRgbErrors[n]);
            fail(kRgbErrors[n], line);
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

void Reader::readPolygon() {
    text_.seekEof();
    const int line = text_.lineNo();
    if (t_.p >= kMaxPolys) fail(kTooManyPolygons, line);
    ++t_.p;
    int badLine = 0;
    poly& pl = t_.a[t_.p];
    for (int j = 1; j <= 4; ++j) {
        pl[j].x = readReal(badLine);
        pl[j].y = readReal(badLine);
        pl[j].z = readReal(badLine);
    }
    text_.readln();
    checkRead();
    if (badLine) fail(kInvalidNumber, badLine);
    t_.c[t_.p] = t_.u;
}

void Reader::readGroup(const std::string& s, int line) {
    if (t_.u >= kMaxSlots) fail(kTooManyGroups, line);
    ++t_.u;
    const size_t open = s.find('(');
    const std::string fn =
        open == std::string::npos || open == 0 ? std::string() : s.substr(0, open - 1);
    texture& slot = t_.b[t_.u];
    if (fn.rfind("//", 0) == 0) {
        slot.fill(parseColour(fn.substr(2), line));
    } else {
        if (!fn.empty()) out_.textureFiles.push_back(fn);
        try {
            host_.loadtexture(slot, fn);
        } catch (const InputError& e) {
            fail(e.what(), line);
        }
    }
    const int32_t count = groupCount(s);
    for (int32_t n = 0; n < count; ++n) readPolygon();
}

// Every vertex and the pivot moved by (0, 0, 20), 20 units away from the
// eye. The zeros are added too: they turn a -0 coordinate into +0, as any
// move of the scene does.
void pushAway(SceneTables& t) {
    const coord3d by{0, 0, 20};
    for (int32_t i = 1; i <= t.p; ++i) {
        for (int j = 1; j <= 4; ++j) {
            t.a[i][j].x += by.x;
            t.a[i][j].y += by.y;
            t.a[i][j].z += by.z;
        }
    }
    t.cx += by.x;
    t.cy += by.y;
    t.cz += by.z;
}

// Keyboard limits from the radius of the scene about its pivot.
void setKeyboardLimits(SceneRead& r) {
    const SceneTables& t = r.tables;
    double dmax = 0;
    for (int32_t i = 1; i <= t.p; ++i) {
        for (int j = 1; j <= 4; ++j) {
            const coord3d& v = t.a[i][j];
            const double d = std::sqrt((v.x - t.cx) * (v.x - t.cx) + (v.y - t.cy) * (v.y - t.cy) +
                                       (v.z - t.cz) * (v.z - t.cz));
            if (d > dmax) dmax = d;
        }
    }
    r.zlimit = (t.cz - dmax) * 0.8;
    double kb = r.zlimit * 0.1;
    if (kb < 1) kb = 1;
    r.kbConst = kb;
}

void Reader::read() {
    t_.u = 0;
    t_.p = 0;
    int badLine = 0;
    t_.cx = readReal(badLine);
    t_.cy = readReal(badLine);
    t_.cz = readReal(badLine);
    text_.readln();
    checkRead();
    if (badLine) fail(kInvalidNumber, badLine);

    while (!text_.seekEof()) {
        const int line = text_.lineNo();
        const std::string s = text_.readLine(kMaxLine);
        if (!s.empty() && s[0] == '+')
            addOptionLine(s);
        else
            readGroup(s, line);
    }
    checkRead();
}

}  // namespace

SceneRead readScene(const SceneTables& current, const std::string& name, SceneHost& host) {
    std::string error;
    FilePtr f = openRegularFile(name, &error);
    if (!f) throw InputError(error, name, 0);
    SceneText text(f.get());
    SceneRead r{current, {}, 0, 1, {}};
    Reader(r, text, host, name).read();
    pushAway(r.tables);
    setKeyboardLimits(r);
    return r;
}

}  // namespace kv
