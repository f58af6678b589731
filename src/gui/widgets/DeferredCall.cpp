/*
 * Merges requests with a single-shot zero-interval timer: any number of schedule calls before the
 * event loop runs lead to one run of the work.
 */
#include "gui/widgets/DeferredCall.h"

namespace glyphscope {

DeferredCall::DeferredCall(std::function<void()> work, QObject* parent)
    : QObject(parent), work_(std::move(work)) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { work_(); });
}

void DeferredCall::schedule() {
    timer_.start();
}

void DeferredCall::flush() {
    // With nothing scheduled flush does nothing, so the work never runs twice for one request.
    if (!timer_.isActive())
        return;
    timer_.stop();
    work_();
}

} // namespace glyphscope
