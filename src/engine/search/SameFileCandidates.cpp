/*
 * Sorts font-file candidates, one by one, into originals and their copies. isCopy first looks up a
 * path noted before, then keys the candidate's files by device and inode. A known key marks the
 * same file; otherwise only originals with the same lower-case name and file sizes are compared,
 * by hash and then byte for byte. originalOf_ records every path and byFile_ every key, so later
 * questions skip the file system, and copiesOf reads back the paths gathered under an original.
 */
#include "engine/search/SameFileCandidates.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/FileContent.h"
#include "platform/FileSystem.h"

namespace glyphscope {

namespace {

// The files a candidate is drawn from: the path, and the outlines its resource spec names.
std::vector<std::string> filesOf(const std::string& path) {
    std::vector<std::string> files;
    const std::string spec = fontResourceSpec(path);
    std::size_t start = 0;
    // A spec without '|' yields itself alone; "x|y" yields {"x", "y"}.
    for (std::size_t bar = spec.find('|'); bar != std::string::npos; bar = spec.find('|', start)) {
        files.push_back(spec.substr(start, bar - start));
        start = bar + 1;
    }
    files.push_back(spec.substr(start));
    return files;
}

std::string lowerCaseFileName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

} // namespace

bool SameFileCandidates::isCopy(const std::string& path) {
    if (const auto noted = originalOf_.find(path); noted != originalOf_.end())
        return originals_[noted->second].files.front() != path;

    Original candidate{filesOf(path), {}, std::nullopt};
    FileKeys keys;
    NameAndSizes nameAndSizes{lowerCaseFileName(path), {}};
    for (const std::string& file : candidate.files) {
        const std::optional<FileStatus> status = fileStatus(file);
        // Nothing is noted here, so the path is examined again when it is asked about again.
        if (!status || status->kind != FileStatus::Kind::File)
            return false;
        keys.emplace_back(status->device, status->inode);
        nameAndSizes.second.push_back(status->size);
    }
    std::optional<std::size_t> original;
    if (const auto same = byFile_.find(keys); same != byFile_.end())
        original = same->second;
    else
        original = sameContentAs(candidate, nameAndSizes);
    if (original) {
        // emplace keeps an existing entry, so a key met before stays mapped to its first original.
        byFile_.emplace(keys, *original);
        originalOf_.emplace(path, *original);
        originals_[*original].copies.push_back(path);
        return true;
    }
    const std::size_t index = originals_.size();
    originals_.push_back(std::move(candidate));
    byFile_.emplace(keys, index);
    originalOf_.emplace(path, index);
    // Only originals are filed by name and sizes, so later candidates are compared with them and
    // never with their copies.
    byNameAndSizes_[nameAndSizes].push_back(index);
    return false;
}

std::vector<std::string> SameFileCandidates::copiesOf(const std::string& path) const {
    const auto noted = originalOf_.find(path);
    if (noted == originalOf_.end() || originals_[noted->second].files.front() != path)
        return {};
    return originals_[noted->second].copies;
}

// Hashes are read once and cached. A failed read leaves an empty list, which is not read again and
// never equals a candidate's hashes.
const std::vector<std::uint64_t>& SameFileCandidates::hashesOf(Original& original) {
    if (!original.hashes) {
        original.hashes.emplace();
        for (const std::string& file : original.files) {
            const std::optional<std::uint64_t> hash = endsHash(file);
            if (!hash) {
                original.hashes->clear();
                break;
            }
            original.hashes->push_back(*hash);
        }
    }
    return *original.hashes;
}

std::optional<std::size_t> SameFileCandidates::sameContentAs(Original& candidate,
                                                             const NameAndSizes& key) {
    const auto sameSizes = byNameAndSizes_.find(key);
    if (sameSizes == byNameAndSizes_.end())
        return std::nullopt; // no file of this name and these sizes: nothing to read
    const std::vector<std::uint64_t>& hashes = hashesOf(candidate);
    if (hashes.empty())
        return std::nullopt;
    for (const std::size_t index : sameSizes->second) {
        Original& original = originals_[index];
        if (hashesOf(original) != hashes)
            continue;
        bool same = true;
        // The equal sizes in the key give both the same number of files, so original.files[i] is
        // in range.
        for (std::size_t i = 0; same && i < candidate.files.size(); ++i)
            same = sameContent(candidate.files[i], original.files[i]);
        if (same)
            return index;
    }
    return std::nullopt;
}

} // namespace glyphscope
