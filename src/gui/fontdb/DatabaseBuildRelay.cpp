/*
 * Passes a database build's settings to the work thread and carries progress texts and the add
 * result back through the job's deliver. Texts are kept per label under the mutex, and only one
 * label delivery is queued at a time; newer texts overwrite the pending slot, so the window gets
 * each label's latest text.
 */
#include "gui/fontdb/DatabaseBuildRelay.h"

#include "gui/widgets/BackgroundJob.h"

#include <QString>

namespace glyphscope {

DatabaseBuildRelay::DatabaseBuildRelay(BackgroundJob& job) : QObject(&job), job_(job) {}

void DatabaseBuildRelay::setSettings(const DatabaseBuildSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

DatabaseBuildSettings DatabaseBuildRelay::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void DatabaseBuildRelay::showProgress(ProgressLabel label, const std::string& text) {
    std::lock_guard lock(mutex_);
    pending_.at(std::size_t(label)) = text;
    if (labelsOnTheWay_)
        return; // the queued delivery takes this text along
    labelsOnTheWay_ = true;
    job_.deliver([this] { deliverLabels(); });
}

void DatabaseBuildRelay::showAddResult(const std::string& message) {
    job_.deliver([this, text = QString::fromStdString(message)] { emit addResult(text); });
}

void DatabaseBuildRelay::deliverLabels() {
    // Swapping empties pending_ and clears the flag under one lock. A text shown after this point
    // then queues a new delivery instead of waiting on this one.
    std::array<std::optional<std::string>, 4> texts;
    {
        std::lock_guard lock(mutex_);
        texts.swap(pending_);
        labelsOnTheWay_ = false;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i])
            emit progress(ProgressLabel(i), QString::fromStdString(*texts[i]));
}

} // namespace glyphscope
