/*
 * Decides whether a fixed-size database record is plausible, and walks a database file block by
 * block, handing sound records to a visitor and counting the rest. isSoundRecord first checks each
 * stored length byte against its field's capacity, and only then decodes the values and checks
 * them against the filter's own captions and type tags, so only values the filter knows pass.
 * forEachSoundRecord owns the block buffer and the tally. tallyRecords reuses it with a visitor
 * that does nothing, and the text and error helpers turn a finished tally into a message for the
 * user.
 */
#include "engine/fontdb/DatabaseRecords.h"

#include "engine/common/Messages.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/FontFilter.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <vector>

namespace glyphscope {

namespace {

// Records read at a time: a few dozen kilobytes.
constexpr int kRecordsPerBlock = 256;

// This runs before values() is called, because a length byte above its field's capacity cannot
// come from a record this program wrote.
bool lengthsFit(const TCompRec& record) {
    for (const CompRecField field : {TCompRec::kFontName, TCompRec::kFamily, TCompRec::kStyle,
                                     TCompRec::kFilePath, TCompRec::kFontType, TCompRec::kWeight})
        if (record.bytes()[field.offset] > field.capacity)
            return false;
    return true;
}

// codePoints gives nothing for text that is not valid UTF-8, and that text fails here. An empty
// name passes, since none_of over no codes is true. Control codes below 0x20 and DEL fail.
bool isPrintable(const std::string& text) {
    const std::optional<std::u32string> codes = codePoints(text);
    return codes && std::none_of(codes->begin(), codes->end(),
                                 [](char32_t code) { return code < 0x20 || code == 0x7F; });
}

// A caption of the filter's boxes of group (families and styles), or a type code: 0 for a file
// that could not be loaded, else a tag of a type box.
bool isFilterValue(const std::string& value, FilterGroup group) {
    // Type "0" is what describeFontFile writes for a file it could not load. No type box has that
    // tag, so it is accepted here on its own.
    if (group == FilterGroup::Type && value == "0")
        return true;
    return std::any_of(kFilterBoxes.begin(), kFilterBoxes.end(), [&](const FilterBox& box) {
        return box.group == group &&
               value == (group == FilterGroup::Type ? std::to_string(box.tag) : box.caption);
    });
}

// The length is capped at four digits before stoi, so the conversion cannot overflow. For example,
// "0" and "1000" pass, while "1001" and "-5" fail.
bool isWeight(const std::string& value) {
    return !value.empty() && value.size() <= 4 &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::stoi(value) <= FontFilter::kWeightMax;
}

bool isAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

} // namespace

bool isSoundRecord(const TCompRec& record) {
    if (!lengthsFit(record))
        return false;
    const CompRecValues values = record.values();
    return isPrintable(values.fontName) && isFilterValue(values.family, FilterGroup::Family) &&
           isFilterValue(values.style, FilterGroup::Style) &&
           isFilterValue(values.fontType, FilterGroup::Type) && isWeight(values.weight) &&
           isAbsolutePath(values.filePath);
}

RecordTally forEachSoundRecord(const DatabaseFile& database,
                               const std::function<void(int index, const CompRecValues&)>& visit) {
    RecordTally tally;
    tally.records = database.recordCount();
    // An oversized file is reported as wholly damaged without reading a single record, so sound()
    // comes out 0.
    if (tally.records > kMaxDatabaseRecords) {
        tally.oversized = true;
        tally.damaged = tally.records;
        return tally;
    }
    // The buffer is sized to the smaller of the file and one block. A 10-record file allocates 10
    // entries, and an empty file allocates none, so the loop below never runs.
    std::vector<TCompRec::Bytes> block(std::size_t(std::min(tally.records, kRecordsPerBlock)));
    for (int first = 0; first < tally.records;) {
        const int wanted = std::min(kRecordsPerBlock, tally.records - first);
        // A read may return fewer records than were asked for, and only the first got entries of
        // block are valid on this pass.
        const int got = database.readRecords(first, std::span(block).first(std::size_t(wanted)));
        for (int i = 0; i < got; ++i) {
            const TCompRec record(block[std::size_t(i)]);
            if (isSoundRecord(record))
                visit(first + i, record.values());
            else
                ++tally.damaged;
        }
        first += got;
        // Take 600 records whose third read returns 50 of the wanted 88: first becomes 562,
        // records drops to 562, and the loop ends. A read of 0 ends the loop the same way instead
        // of repeating forever.
        if (got < wanted)
            tally.records = first; // the file shrank while it was read: what is gone is not counted
    }
    return tally;
}

RecordTally tallyRecords(const DatabaseFile& database) {
    return forEachSoundRecord(database, [](int, const CompRecValues&) {});
}

std::string damagedDatabaseText(const std::filesystem::path& path, const RecordTally& tally) {
    if (tally.oversized)
        return formatMessage(
            MessageId::DatabaseTooLarge,
            {path.string(), std::to_string(tally.records), std::to_string(kMaxDatabaseRecords)});
    return formatMessage(
        MessageId::DatabaseRecordsDamaged,
        {path.string(), std::to_string(tally.damaged), std::to_string(tally.records)});
}

// The damage text is followed by the fixed note that no fonts are added, and the error is raised
// with the Decode kind.
DamagedDatabaseError::DamagedDatabaseError(const std::filesystem::path& path,
                                           const RecordTally& tally)
    : Error(ErrorKind::Decode,
            damagedDatabaseText(path, tally) + " " +
                std::string(messageText(MessageId::NoFontsAddedToDamagedDatabase))) {}

} // namespace glyphscope
