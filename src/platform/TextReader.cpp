#include "platform/TextReader.h"

#include <cstdlib>
#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace glyphscope {
namespace {

// Tesseract's recogniser runs parallel loops of a few OpenMP threads per step, which on a
// machine busy with a search only costs time. With no level of parallel regions allowed
// active, every such loop runs on its caller's thread. (OMP_THREAD_LIMIT would do the same, but
// the OpenMP runtime reads it once, when the program starts.)
void keepToOneThread() {
    omp_set_max_active_levels(0);
}

} // namespace

struct TextReader::Engine {
    tesseract::TessBaseAPI api;
};

TextReader::TextReader() : engine_(std::make_unique<Engine>()) {
    keepToOneThread();
    // Leptonica and Tesseract write their complaints (missing data, odd resolutions) to
    // standard error unless told otherwise; the caller reports what went wrong in its words.
    setMsgSeverity(L_SEVERITY_NONE);
    engine_->api.SetVariable("debug_file", "/dev/null");
    if (const char* prefix = std::getenv("TESSDATA_PREFIX"))
        dataFolder_ = prefix;
    if (engine_->api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) {
        problem_ = TextReaderProblem::NoLanguageData;
        engine_.reset();
        return;
    }
    engine_->api.SetVariable("debug_file", "/dev/null");
    // The pictures are cleaned black on white: no need to try them inverted as well.
    engine_->api.SetVariable("tessedit_do_invert", "0");
}

TextReader::~TextReader() = default;

void TextReader::allowOnly(std::string_view characters) {
    if (engine_)
        engine_->api.SetVariable("tessedit_char_whitelist", std::string(characters).c_str());
}

std::vector<ReadSymbol> TextReader::read(const GreyPixels& picture, TextLayout layout) {
    std::vector<ReadSymbol> symbols;
    if (!engine_ || picture.width <= 0 || picture.height <= 0)
        return symbols;
    tesseract::TessBaseAPI& api = engine_->api;
    api.SetPageSegMode(layout == TextLayout::SingleWord ? tesseract::PSM_SINGLE_WORD
                                                        : tesseract::PSM_SINGLE_LINE);
    api.SetImage(picture.bytes, picture.width, picture.height, 1, int(picture.stride));
    // A screen's resolution: the letters' size in pixels is what matters, this only keeps the
    // reader from guessing one.
    api.SetSourceResolution(96);
    if (api.Recognize(nullptr) != 0)
        return symbols;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return symbols;
    const auto level = tesseract::RIL_SYMBOL;
    do {
        const std::unique_ptr<char[]> text(it->GetUTF8Text(level));
        if (!text || text[0] == 0)
            continue;
        ReadSymbol symbol;
        symbol.text = text.get();
        it->BoundingBox(level, &symbol.left, &symbol.top, &symbol.right, &symbol.bottom);
        symbol.confidence = it->Confidence(level);
        symbols.push_back(std::move(symbol));
    } while (it->Next(level));
    api.Clear();
    return symbols;
}

} // namespace glyphscope
