#pragma once

#include "engine/fontdb/FontFilter.h"
#include "engine/imaging/Bitmap.h"
#include "engine/matching/KeptCandidates.h"
#include "engine/matching/MatchingRun.h"
#include "engine/matching/RefinedRanking.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>
#include <vector>

namespace glyphscope {

class RunSettingsSnapshot;

// A matching run on a thread of its own, so that the window stays responsive: the run reads
// the page's settings through a snapshot and a stop request through a flag, and reports
// through signals that reach the window's thread in the order they were sent (progress, rows,
// notices, then finished). Destroying it stops the run and waits for its thread; after
// finished that wait is at most the thread's last return.
class BackgroundRun : public QObject {
    Q_OBJECT
public:
    // The sample and the source are copied (the database file itself is shared: it is read
    // with positioned reads); settings must outlive the run.
    BackgroundRun(const Bitmap& sample, const MatchingRunSource& source,
                  const RunSettingsSnapshot& settings, QObject* parent = nullptr);
    ~BackgroundRun() override;

    void start();
    // The run stops before its next candidate and ends once the candidates already handed to
    // its workers are compared.
    void requestStop() { stop_ = true; }
    // The candidates compared below the threshold when the settings asked to keep every
    // candidate (a refined run); taken once finished has been sent.
    std::vector<MatchRow> takeKept() { return kept_.take(); }

signals:
    void progressRange(int maximum);
    void progressPosition(int position);
    void rowFound(const glyphscope::MatchRow& row);
    void noFontFiles(const QString& folder);
    void databaseFilterActive();
    void failed(const QString& message);
    // The walk of a "Folders" run met folders it could not read (sent once, before finished).
    void foldersUnreadable(int count);
    void finished();

private:
    class Host;
    void run();

    Bitmap sample_;
    MatchingRunSource source_;
    FontFilter filter_;
    const RunSettingsSnapshot& settings_;
    std::atomic<bool> stop_{false};
    // Only the candidates the refined stage can choose; written on the run's thread until finished.
    KeptCandidates kept_{std::size_t(kDefaultRefineCandidates)};
    std::thread thread_;
};

} // namespace glyphscope

Q_DECLARE_METATYPE(glyphscope::MatchRow)
