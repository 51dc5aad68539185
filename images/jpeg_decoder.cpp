#include "images/jpeg_decoder.h"

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include "files/regular_file.h"

namespace kv {

namespace {

// A progressive file may hold any number of scans; past this many the file
// is refused rather than decoded for minutes.
constexpr int kMaxScans = 1000;

// libjpeg reports errors through this manager. Fatal errors and warnings
// both jump back to the step that started the call, which then fails.
// The steps that set the jump point hold only trivially destructible
// objects, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    std::array<char, JMSG_LENGTH_MAX> said;  // the message of the error or warning
};

[[noreturn]] void bail(j_common_ptr c) {
    auto* err = reinterpret_cast<ErrorManager*>(c->err);
    if (err->pub.msg_code != 0) err->pub.format_message(c, err->said.data());
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr c, int level) {
    if (level < 0) bail(c);  // a warning counts as a failed decode
}

void onOutput(j_common_ptr) {}

// libjpeg's progress monitor, with the share of the decode last told.
struct ProgressMonitor {
    jpeg_progress_mgr pub;
    const DecodeProgress* report;
    double told;
};

// The share of libjpeg's passes done: the finished ones and the part of
// the current one (whose length is an estimate for a file of several
// scans, so the part is capped at the whole pass).
double passesDone(const jpeg_progress_mgr& p) {
    if (p.total_passes <= 0 || p.pass_limit <= 0) return 0;
    const double part = std::min(1.0, static_cast<double>(p.pass_counter) / p.pass_limit);
    return std::min(1.0, (p.completed_passes + part) / p.total_passes);
}

// Tells done when it is more than was told; a report that throws fails
// the decode (the exception must not cross libjpeg's frames).
void tell(j_common_ptr c, double done) {
    auto* m = reinterpret_cast<ProgressMonitor*>(c->progress);
    if (!*m->report || done <= m->told) return;
    m->told = done;
    bool failed = false;
    try {
        (*m->report)(done);
    } catch (...) {
        failed = true;
    }
    if (failed) bail(c);
}

void onProgress(j_common_ptr c) {
    if (!c->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxScans) bail(c);
    tell(c, passesDone(*c->progress));
}

// One decode: the libjpeg objects and the file.
struct Session {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    ProgressMonitor progress{};
    bool created = false;
};

// The picture as colour indices and the colour table, in platform colours.
class IndexedPicture : public PictureRows {
public:
    IndexedPicture(int32_t w, int32_t h, std::vector<JSAMPLE> idx,
                   const std::array<uint32_t, 256>& colours)
        : PictureRows(w, h), idx_(std::move(idx)), colours_(colours) {}
    void row(int32_t j, uint32_t* out) const override {
        const JSAMPLE* in = idx_.data() + static_cast<size_t>(j) * static_cast<size_t>(W);
        for (int32_t i = 0; i < W; ++i) out[i] = colours_[in[i]];
    }

private:
    std::vector<JSAMPLE> idx_;
    std::array<uint32_t, 256> colours_;
};

bool readHeader(Session& s, std::FILE* f) {
    if (setjmp(s.err.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    s.progress.pub.progress_monitor = onProgress;
    s.cinfo.progress = &s.progress.pub;
    jpeg_stdio_src(&s.cinfo, f);
    jpeg_read_header(&s.cinfo, TRUE);
    return true;
}

void setParameters(jpeg_decompress_struct& c) {
    c.quantize_colors = TRUE;
    c.desired_number_of_colors = 256;
    c.two_pass_quantize = TRUE;
    c.dither_mode = JDITHER_FS;
    c.dct_method = JDCT_ISLOW;
    c.do_fancy_upsampling = TRUE;
}

// The colour table of the quantised output as platform colours 0x00BBGGRR.
void copyColours(const jpeg_decompress_struct& c, std::array<uint32_t, 256>& colours) {
    colours.fill(0);
    const int n = c.actual_number_of_colors < 256 ? c.actual_number_of_colors : 256;
    for (int i = 0; i < n; ++i) {
        const uint32_t r = c.colormap[0][i];
        const uint32_t g = c.out_color_components == 3 ? c.colormap[1][i] : r;
        const uint32_t b = c.out_color_components == 3 ? c.colormap[2][i] : r;
        colours[static_cast<size_t>(i)] = r | g << 8 | b << 16;
    }
}

// Decodes every row into idx (W x H indices) and the colour table.
bool decodeRows(Session& s, JSAMPLE* idx, std::array<uint32_t, 256>& colours) {
    if (setjmp(s.err.jump)) return false;
    jpeg_start_decompress(&s.cinfo);
    if (s.cinfo.output_components != 1 || !s.cinfo.colormap) return false;
    copyColours(s.cinfo, colours);
    const size_t w = s.cinfo.output_width;
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        JSAMPROW row = idx + static_cast<size_t>(s.cinfo.output_scanline) * w;
        if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&s.cinfo);
    tell(reinterpret_cast<j_common_ptr>(&s.cinfo), 1.0);
    return true;
}

// Reads every row into one row of libjpeg's own memory, which the
// decompressor frees: nothing here needs a destructor the jump would skip.
bool readEveryRow(Session& s) {
    if (setjmp(s.err.jump)) return false;
    s.cinfo.dct_method = JDCT_IFAST;
    s.cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&s.cinfo);
    JSAMPARRAY row =
        s.cinfo.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&s.cinfo), JPOOL_IMAGE,
                                  s.cinfo.output_width * s.cinfo.output_components, 1);
    while (s.cinfo.output_scanline < s.cinfo.output_height)
        if (jpeg_read_scanlines(&s.cinfo, row, 1) != 1) return false;
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

// Reads the header; Failed for a picture of no size, TooLarge above maxPixels.
Decode readSize(Session& s, std::FILE* f, int64_t maxPixels) {
    if (!readHeader(s, f)) return Decode::Failed;
    const int64_t w = s.cinfo.image_width, h = s.cinfo.image_height;
    if (w <= 0 || h <= 0) return Decode::Failed;
    return w * h > maxPixels ? Decode::TooLarge : Decode::Ok;
}

Decode decodeOpen(Session& s, std::FILE* f, PictureRowsPtr& out) {
    if (const Decode d = readSize(s, f, kMaxPicturePixels); d != Decode::Ok) return d;
    const int64_t w = s.cinfo.image_width, h = s.cinfo.image_height;
    if (s.cinfo.out_color_space != JCS_RGB && s.cinfo.out_color_space != JCS_GRAYSCALE)
        return Decode::Failed;
    setParameters(s.cinfo);
    std::vector<JSAMPLE> idx(static_cast<size_t>(w * h));
    std::array<uint32_t, 256> colours{};
    if (!decodeRows(s, idx.data(), colours)) return Decode::Failed;
    out = std::make_unique<IndexedPicture>(static_cast<int32_t>(w), static_cast<int32_t>(h),
                                           std::move(idx), colours);
    return Decode::Ok;
}

// Runs one decode step in a session whose errors and warnings all fail it,
// then lets libjpeg's objects go.
template <class Step>
Decode inSession(const DecodeProgress& progress, std::string* why, Step step) {
    Session s;
    s.progress.report = &progress;
    s.cinfo.err = jpeg_std_error(&s.err.pub);
    s.err.pub.error_exit = bail;
    s.err.pub.emit_message = onMessage;
    s.err.pub.output_message = onOutput;
    Decode result = Decode::Failed;
    try {
        result = step(s);
    } catch (const std::bad_alloc&) {
        result = Decode::Failed;
    }
    if (s.created) jpeg_destroy_decompress(&s.cinfo);
    if (why && result == Decode::Failed)
        *why = s.err.said[0] ? s.err.said.data() : "the picture cannot be decoded";
    return result;
}

}  // namespace

Decode decodeJpeg(const std::string& fn, PictureRowsPtr& out, const DecodeProgress& progress) {
    const FilePtr file = openRegularFile(fn);
    if (!file) return Decode::Failed;
    return inSession(progress, nullptr, [&](Session& s) { return decodeOpen(s, file.get(), out); });
}

Decode checkJpeg(std::FILE* f, int64_t maxPixels, std::string* why) {
    return inSession({}, why, [&](Session& s) {
        const Decode d = readSize(s, f, maxPixels);
        if (d != Decode::Ok) return d;
        return readEveryRow(s) ? Decode::Ok : Decode::Failed;
    });
}

}  // namespace kv
