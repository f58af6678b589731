/*
 * Keeps a file of glyph signatures for each font file, keyed by path and checked against the
 * file's size and modification time. The constructor loads the saved index. update reuses entries
 * whose stamp still matches, drops those of files no longer listed, and reads the rest in parallel
 * with FontFileIndexer. save writes only when something changed.
 */
#include "engine/glyphindex/GlyphIndex.h"

#include "engine/common/Messages.h"
#include "engine/common/OrderedWorkers.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/glyphindex/FontFileIndexer.h"
#include "engine/glyphindex/IndexFile.h"
#include "engine/glyphindex/SourceFiles.h"
#include "engine/matching/MatchingRun.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/SafeFileWrite.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace glyphscope {
namespace fs = std::filesystem;

namespace {

struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};

// The size and modification time of a regular file; nothing for anything else.
std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return std::nullopt;
    // The time is in nanoseconds: 3 s and 5 ns give 3000000005, so an edit within the same second
    // still changes the stamp.
    return FileStamp{std::uint64_t(facts.st_size),
                     std::int64_t(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec};
}

std::string hexOf(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

fs::path indexFileFor(const MatchingRunSource& source) {
    switch (source.kind) {
    case FontSource::System:
        return paths::cacheFolder() / "installed.glyphindex";
    case FontSource::Folders: {
        std::error_code error;
        fs::path folder = fs::weakly_canonical(source.folder, error);
        if (error)
            folder = fs::absolute(source.folder, error);
        // The suffix keeps a folder searched with subfolders apart from the same folder searched
        // alone, so each hashes to its own index file; canonical paths let different spellings of
        // one folder share a file.
        const std::string key = folder.string() + (source.includeSubfolders ? "\n*" : "");
        return paths::cacheFolder() /
               ("folder-" + hexOf(std::hash<std::string>{}(key)) + ".glyphindex");
    }
    case FontSource::Database:
        return databaseIndexFile(source.database ? source.database->path() : paths::databaseFile());
    }
    return {};
}

fs::path databaseIndexFile(const fs::path& databaseFile) {
    return databaseFile.string() + ".glyphindex";
}

GlyphIndex::GlyphIndex(fs::path file) : file_(std::move(file)) {
    const std::optional<FileStamp> stamp = stampOf(file_.string());
    if (!stamp) {
        // With no index file yet, the index counts as changed, so the first save writes one.
        changed_ = true;
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    DecodedIndex decoded = readIndex(in, stamp->size);
    // Whatever entries were decoded are loaded even when the index is not sound; it is then marked
    // changed, so the next save rewrites it.
    changed_ = !decoded.sound;
    for (IndexEntry& entry : decoded.entries) {
        // The key is copied first because entry, its path included, is moved into the map; a later
        // duplicate path replaces the earlier entry.
        std::string path = entry.path;
        entries_.insert_or_assign(std::move(path), std::move(entry));
    }
}

const IndexEntry* GlyphIndex::entry(const std::string& path) const {
    const auto found = entries_.find(path);
    // The pointer stays valid only until the next update, which replaces the whole map.
    return found == entries_.end() ? nullptr : &found->second;
}

IndexUpdate GlyphIndex::update(const std::vector<std::string>& files, int jobs,
                               JobControl& control) {
    IndexUpdate update;
    std::unordered_map<std::string, IndexEntry> current;
    std::vector<IndexEntry> toRead;
    for (const std::string& path : files) {
        const std::optional<FileStamp> stamp = stampOf(path);
        if (!stamp || current.contains(path))
            continue;
        const auto known = entries_.find(path);
        // An entry is reused only when both size and time match, and it is moved out of the old
        // map; a path listed twice is taken once.
        if (known != entries_.end() && known->second.size == stamp->size &&
            known->second.modified == stamp->modified)
            current.emplace(path, std::move(known->second));
        else
            toRead.push_back(IndexEntry{path, stamp->size, stamp->modified, {}});
    }
    // current.size() is compared with the old count: if 10 files are known and 8 of them are
    // listed unchanged, 8 against 10 marks the index changed.
    changed_ = changed_ || !toRead.empty() || current.size() != entries_.size();
    entries_ = std::move(current);

    if (!toRead.empty()) {
        control.progressText(
            formatMessage(MessageId::IndexingFonts, {std::to_string(toRead.size())}));
        control.progressRange((long long)toRead.size());
        const std::size_t threads = std::size_t(std::max(jobs, 1));
        std::vector<std::unique_ptr<FontFileIndexer>> indexers;
        for (std::size_t i = 0; i < threads; ++i)
            indexers.push_back(std::make_unique<FontFileIndexer>());
        OrderedWorkers<std::size_t, std::vector<IndexedFace>> workers(
            threads - 1, [&](std::size_t worker, const std::size_t& file) {
                // The worker number picks one of the threads indexers, since an indexer serves one
                // thread.
                return indexers[worker]->faces(toRead[file].path);
            });
        std::size_t done = 0;
        const auto take = [&](std::vector<IndexedFace>& faces) {
            // Results are paired with toRead by count, so they must arrive in submission order.
            IndexEntry& entry = toRead[done++];
            entry.faces = std::move(faces);
            std::string path = entry.path;
            entries_.emplace(std::move(path), std::move(entry));
            ++update.read;
            control.progressPosition((long long)done);
        };
        for (std::size_t i = 0; i < toRead.size() && !control.stopRequested(); ++i) {
            workers.submit(i);
            workers.deliver(take, false);
        }
        workers.deliver(take, true);
        // Files not taken before a stop are left out of entries_, so the next update finds no
        // entry for them and queues them again.
        update.stopped = done < toRead.size();
    }
    update.files = int(entries_.size());
    for (const auto& [path, entry] : entries_)
        update.faces += int(entry.faces.size());
    return update;
}

bool GlyphIndex::save() {
    if (!changed_)
        return true;
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    std::vector<const IndexEntry*> entries;
    entries.reserve(entries_.size());
    for (const auto& [path, entry] : entries_)
        entries.push_back(&entry);
    try {
        writeFileSafely(file_,
                        [&entries](const FilePieceWriter& write) { writeIndex(write, entries); });
    } catch (const Error&) {
        // A failed write leaves changed_ set, so a later save tries again.
        return false;
    }
    changed_ = false;
    return true;
}

bool refreshDatabaseIndex(const fs::path& databaseFile, int jobs, JobControl& control) {
    DatabaseFile database(databaseFile, DatabaseAccess::ReadOnly);
    MatchingRunSource source;
    source.kind = FontSource::Database;
    source.database = &database;
    GlyphIndex index(indexFileFor(source));
    // The index is saved even after a stopped update, which keeps the entries read so far.
    index.update(sourceFontFiles(source), jobs, control);
    return index.save();
}

} // namespace glyphscope
