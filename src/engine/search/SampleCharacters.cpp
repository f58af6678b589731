/*
 * Fits each cut character to the sample box and appends the results to the request's characters.
 */
#include "engine/search/SampleCharacters.h"

#include "engine/imaging/CroppedCharacters.h"

namespace glyphscope {

bool addSampleCharacters(SearchRequest& request, std::vector<SampleCharacter> characters,
                         int resizeSetting) {
    // The fitted characters are gathered in a separate list first, so a character that fails
    // leaves the request untouched.
    std::vector<SearchCharacter> fitted;
    fitted.reserve(characters.size());
    for (SampleCharacter& character : characters) {
        Bitmap inBox = fitSampleToBox(character.picture, resizeSetting);
        if (inBox.empty())
            return false;
        fitted.push_back({std::move(inBox), std::move(character.picture), character.codepoint});
    }
    request.characters.insert(request.characters.end(), std::make_move_iterator(fitted.begin()),
                              std::make_move_iterator(fitted.end()));
    return true;
}

} // namespace glyphscope
