#include "engine/search/LikelyFiles.h"

#include "engine/common/Messages.h"
#include "engine/glyphindex/GlyphIndex.h"
#include "engine/glyphindex/IndexRanking.h"
#include "engine/glyphindex/SourceFiles.h"
#include "platform/Error.h"

#include <algorithm>
#include <iterator>

namespace glyphscope {
namespace {

IndexQuery queryOf(const SearchRequest& request) {
    std::vector<IndexQueryCharacter> characters;
    for (const SearchCharacter& character : request.characters) {
        const char32_t codepoint = request.characters.size() == 1 && request.liveSettings
                                       ? request.liveSettings->codepoint(character.codepoint)
                                       : character.codepoint;
        characters.push_back(
            {character.picture.empty() ? character.fitted : character.picture, codepoint});
    }
    return IndexQuery(characters, request.word.picture, request.word.text);
}

} // namespace

LikelyFiles chooseLikelyFiles(const SearchRequest& request, JobControl& control) {
    LikelyFiles likely;
    const SearchSettings settings =
        request.liveSettings ? request.liveSettings->current() : request.settings;
    if (!request.useIndex || settings.symbols)
        return likely;
    // The index covers a database's every file, whatever the filter passes now: a filter
    // changed for one search must not make the next one read its files again.
    MatchingRunSource whole = request.source;
    whole.filter = nullptr;
    std::vector<std::string> indexed, files;
    try {
        const auto stopPoint = [&control] {
            if (control.stopRequested())
                throw OperationAborted();
        };
        indexed = sourceFontFiles(whole, stopPoint);
        files = request.source.filter ? sourceFontFiles(request.source, stopPoint) : indexed;
    } catch (const OperationAborted&) {
        likely.stopped = true;
        return likely;
    }
    if (files.size() <= std::size_t(std::max(request.indexFromFiles, 0)))
        return likely;

    GlyphIndex index(indexFileFor(request.source));
    const IndexUpdate update = index.update(indexed, request.jobs, control);
    // An index that cannot be written (a read-only cache) is read again next time; the search
    // goes on with what it holds now.
    index.save();
    if (update.stopped) {
        likely.stopped = true;
        return likely;
    }
    control.progressText(std::string(messageText(MessageId::RankingIndexedFonts)));
    LikelyFileChoice chosen = likelyFiles(queryOf(request), index, files,
                                          std::size_t(std::max(request.likelyFaces, 0)), false);
    likely.files.emplace();
    std::copy_if(files.begin(), files.end(), std::back_inserter(*likely.files),
                 [&chosen](const std::string& path) { return chosen.drawn.contains(path); });
    likely.sameFaces = std::move(chosen.sameFaces);
    return likely;
}

} // namespace glyphscope
