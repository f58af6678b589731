/*
 * Lists a run source's font files without opening any. The source kind picks one of three routes:
 * the registry's files for the installed families, the files the folder walk reports, or the files
 * of the database records that pass the optional filter. Every route feeds the same add lambda,
 * which skips empty paths and any path already seen, so the result keeps first-seen order.
 */
#include "engine/glyphindex/SourceFiles.h"

#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/matching/FontFolderWalk.h"
#include "platform/FontRegistry.h"

#include <unordered_set>

namespace glyphscope {

std::vector<std::string> sourceFontFiles(const MatchingRunSource& source,
                                         const std::function<void()>& beforeStep) {
    std::vector<std::string> files;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& path) {
        if (!path.empty() && seen.insert(path).second)
            files.push_back(path);
    };
    switch (source.kind) {
    case FontSource::System: {
        const FontRegistry installed;
        for (const std::string& name : installed.installedFamilies())
            add(installed.installedFile(name));
        break;
    }
    case FontSource::Folders:
        walkFontFolder(source.folder, source.includeSubfolders, beforeStep, add);
        break;
    case FontSource::Database:
        // A source without a database gives an empty list instead of failing.
        if (!source.database)
            break;
        source.database->reopenIfReplaced();
        forEachSoundRecord(*source.database, [&](int i, const CompRecValues& record) {
            // The callback runs only on records whose index is a multiple of 256, so a throw from
            // it can end a long scan between records.
            if (i % 256 == 0)
                beforeStep();
            // With no filter set, every record's file is kept.
            if (!source.filter || source.filter->CompareFontFromDatabase(record))
                add(record.filePath);
        });
        break;
    }
    return files;
}

} // namespace glyphscope
