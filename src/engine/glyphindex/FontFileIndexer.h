#pragma once

// Reads one font file into what the index keeps of it: the faces a search draws from it (the
// file's face under the name it renders as, and each named instance of a variable font), with
// their facts and the signatures of the indexed characters. The file is loaded privately for the
// time of the reading, as a search loads it. One indexer per thread.

#include "engine/glyphindex/IndexedFace.h"

#include <memory>
#include <string>
#include <vector>

namespace glyphscope {

class FontRegistry;
class TextRenderer;

class FontFileIndexer {
public:
    FontFileIndexer();
    ~FontFileIndexer();
    FontFileIndexer(const FontFileIndexer&) = delete;
    FontFileIndexer& operator=(const FontFileIndexer&) = delete;

    // The faces of the file; none when it cannot be loaded or named (a search skips it too).
    std::vector<IndexedFace> faces(const std::string& path);

private:
    IndexedFace face(const std::string& faceName, bool symbol);

    std::unique_ptr<FontRegistry> registry_;
    std::unique_ptr<TextRenderer> text_;
    std::vector<std::uint8_t> outline_;
};

} // namespace glyphscope
