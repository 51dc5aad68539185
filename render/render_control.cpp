/*
 * Keeps at most one render thread alive, with its suspension in step with ssp.
 */
#include "render/render_control.h"

namespace kv {

void RenderControl::create() {
    endCurrent();
    th_ = std::make_unique<Trd>(s_, sink_, s_.ssp);
}

void RenderControl::endCurrent() {
    if (!th_) return;
    th_->terminate();
    th_->join();
    th_.reset();
}

void RenderControl::relayout(int W) {
    endCurrent();
    // Trd takes its size from mx and my when constructed, so the layout must change before
    // create().
    layoutFrame(s_, W);
    create();
}

void RenderControl::toggleFreeze() {
    if (s_.ssp) {
        s_.ssp = false;
        if (th_) th_->resume();
    } else {
        s_.ssp = true;
        if (th_) th_->suspend();
    }
}

void RenderControl::beginOpen() {
    // Suspensions are counted: a second one here would outlast the single resume() in
    // toggleFreeze().
    if (!s_.ssp && th_) th_->suspend();
    s_.ssp = true;
}

void RenderControl::chooseOpen(bool fileChosen) {
    if (fileChosen) endCurrent();
    s_.ssp = true;
}

}  // namespace kv
