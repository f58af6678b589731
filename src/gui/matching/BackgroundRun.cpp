#include "gui/matching/BackgroundRun.h"

#include "gui/matching/RunSettingsSnapshot.h"
#include "platform/Error.h"

namespace glyphscope {

// The run's host on the run's thread: everything the window must do is sent as a signal.
class BackgroundRun::Host : public MatchingRunHost {
public:
    explicit Host(BackgroundRun& run) : run_(run) {}

    CompareSettings candidateSettings() override { return run_.settings_.settings(); }
    bool symbolFontsWanted() override { return run_.settings_.symbolFontsWanted(); }
    bool continueRun() override { return !run_.stop_; }
    void progressRange(int maximum) override { emit run_.progressRange(maximum); }
    void progressPosition(int position) override { emit run_.progressPosition(position); }
    void rowAdded(const MatchRow& row) override { emit run_.rowFound(row); }
    void candidateKept(const MatchRow& row) override { run_.kept_.add(row); }
    double keptScoreBound() override { return run_.kept_.scoreBound(); }
    void noFontFiles(const std::string& folder) override {
        emit run_.noFontFiles(QString::fromStdString(folder));
    }
    void databaseFilterActive() override { emit run_.databaseFilterActive(); }

private:
    BackgroundRun& run_;
};

BackgroundRun::BackgroundRun(const Bitmap& sample, const MatchingRunSource& source,
                             const RunSettingsSnapshot& settings, QObject* parent)
    : QObject(parent), sample_(sample), source_(source), settings_(settings) {
    qRegisterMetaType<MatchRow>();
    if (source.filter)
        filter_ = *source.filter;
    source_.filter = &filter_; // the filter window may change the page's while this runs
}

BackgroundRun::~BackgroundRun() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void BackgroundRun::start() {
    thread_ = std::thread([this] { run(); });
}

void BackgroundRun::run() {
    Host host(*this);
    // The run's own list is a scratch copy: the window's list takes each row as it is found
    // and prunes, deletes and sorts its own rows.
    std::vector<MatchRow> found;
    try {
        const MatchingRunOutcome outcome =
            MatchingRun(allCores()).run(sample_, source_, host, found);
        if (outcome.unreadableFolders > 0)
            emit foldersUnreadable(outcome.unreadableFolders);
    } catch (const std::exception& error) {
        emit failed(QString::fromStdString(error.what()));
    }
    emit finished();
}

} // namespace glyphscope
