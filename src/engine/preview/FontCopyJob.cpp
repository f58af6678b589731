/*
 * Plans and runs the copying of font files into a folder. planFontCopy turns each source path into
 * an item whose target keeps the source's file name, adding a ".PFB" companion for a Type 1
 * metrics file whose outlines are found. runFontCopy walks the items in order and sends each file
 * through copyOne, which asks the FontCopyQuestions object only when the ExistingTargets or
 * CopyFailures policy says to ask. Each outcome is tallied in a FontCopyReport, and a copy ends
 * early on a user's stop answer or on the job's stop request.
 */
#include "engine/preview/FontCopyJob.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/SafeFileWrite.h"

namespace glyphscope {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes an unreadable or missing path count as not a regular file instead
// of throwing.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// count tallies Stop under failed, so a file the user stopped at is reported as a failure.
enum class Step { Copied, Kept, Failed, Stop };

Step copyOne(const FontCopyFile& file, ExistingTargets existing, CopyFailures failures,
             FontCopyQuestions& questions) {
    // The first try passes false, so an existing target comes back as TargetExists instead of
    // being overwritten.
    FileCopyOutcome outcome = copyFileSafely(file.source, file.target, false);
    if (outcome.result == CopyResult::TargetExists) {
        // With Keep the question is never asked.
        if (existing == ExistingTargets::Keep || !questions.replaceExisting(file))
            return Step::Kept;
        // The retried outcome goes through the same Copied and failure handling, so a replace that
        // fails can still end the copy.
        outcome = copyFileSafely(file.source, file.target, true);
    }
    if (outcome.result == CopyResult::Copied)
        return Step::Copied;
    // Under Skip no question is asked and the copy goes on past the failure.
    if (failures == CopyFailures::Ask && !questions.goOnAfterFailure(file, outcome.error))
        return Step::Stop;
    return Step::Failed;
}

} // namespace

std::vector<FontCopyItem> planFontCopy(const std::vector<std::string>& sources,
                                       const fs::path& destination) {
    std::vector<FontCopyItem> items;
    items.reserve(sources.size());
    for (const std::string& source : sources) {
        // Only the file name is kept, so two sources with the same name share one target, and the
        // second meets TargetExists.
        const fs::path target = destination / fs::path(source).filename();
        FontCopyItem item{{source, target}, {}};
        // Companion target example: "dest/ABC.PFM" gives "dest/ABC.PFB". The path is copied first
        // because replace_extension changes its object.
        if (fontFileKind(source) == FontFileKind::Type1Metrics) {
            const fs::path outlines = findPFBfilename(source);
            if (isRegularFile(outlines))
                item.companions.push_back({outlines, fs::path(target).replace_extension(".PFB")});
        }
        items.push_back(std::move(item));
    }
    return items;
}

FontCopyReport runFontCopy(const std::vector<FontCopyItem>& items, ExistingTargets existing,
                           CopyFailures failures, FontCopyQuestions& questions, JobControl& job) {
    FontCopyReport report;
    auto count = [&](Step step) {
        if (step == Step::Copied)
            ++report.filesCopied;
        else if (step == Step::Kept)
            ++report.kept;
        else
            ++report.failed;
    };
    for (std::size_t index = 0; index < items.size(); ++index) {
        const FontCopyItem& item = items[index];
        const Step font = copyOne(item.font, existing, failures, questions);
        count(font);
        // A stopped font file skips its companions and the progress update for this item.
        if (font == Step::Stop) {
            report.stopped = true;
            break;
        }
        if (font == Step::Copied)
            ++report.fontsCopied;
        bool stop = false;
        // A Stop on one companion does not end the loop: the remaining companions are still tried
        // before the copy ends.
        for (const FontCopyFile& companion : item.companions) {
            const Step step = copyOne(companion, existing, failures, questions);
            count(step);
            stop = stop || step == Step::Stop;
        }
        job.progressPosition(static_cast<long long>(index));
        if (stop || job.stopRequested()) {
            // A job stop after the last item is not reported as stopped. With 3 items and a stop
            // at index 2, 3 < 3 is false. A user's Stop answer always sets stopped.
            report.stopped = index + 1 < items.size() || stop;
            break;
        }
    }
    return report;
}

} // namespace glyphscope
