#pragma once

#include "engine/reading/WordReading.h"
#include "engine/search/SearchPipeline.h"
#include "platform/FontRegistry.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace glyphscope {

class BackgroundJob;
class CharacterTile;
class FamilyAnswerView;
class PageHost;
class WordComparisonView;
class Workspace;

// The answer page: "Identify" in one step. The picture is cleaned as "Auto clean" cleans it, cut
// into its characters and read, and every character is searched at once through the engine's
// search, beside the window; the page shows the characters as tiles (the user corrects a letter
// or leaves a character out, and the search runs again), the answer grouped by family, and the
// selected font beside the picture of the word.
class AnswerPage : public QWidget {
    Q_OBJECT
public:
    // How long typing may pause before the letters are searched.
    static constexpr int kRetypeDelayMs = 400;

    AnswerPage(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);
    ~AnswerPage() override;

    // The fonts a search reads: the frame gives the Run page's source. Until it does, the
    // installed fonts, the Run page's first choice.
    void setSourceOf(std::function<MatchingRunSource()> source);

    // "Identify": clean the picture, read it and search; the page is shown. Nothing happens
    // without a picture.
    void identify();
    // Reading or searching beside the window.
    bool busy() const;
    // The request of the search started last (none before the first).
    const std::optional<SearchRequest>& lastRequest() const { return lastRequest_; }
    // The characters of the picture read, left to right.
    const std::vector<CharacterTile*>& tiles() const { return tiles_; }
    FamilyAnswerView& answer() const { return *answer_; }
    // What the page says of a reader that could not read (empty when it read).
    QString readerProblem() const;

signals:
    void searchStarted();
    // A search ended and its answer is shown (or the note why there is none).
    void answerShown();

private:
    QWidget* createTileStrip();
    void readingEnded();
    void showTiles(const WordReading& reading);
    // A letter or a tile changed: searched again once the typing pauses.
    void tilesChanged();
    void search();
    std::optional<SearchRequest> requestFromTiles() const;
    void searchEnded(bool stopped);
    // The letters the search ended with (the best fonts may correct what was read), in the
    // searched tiles.
    void showSearchedLetters(const std::vector<char32_t>& letters);
    void showSelectedComparison();
    void setBusyControls(bool busy);

    Workspace& workspace_;
    PageHost& host_;
    std::function<MatchingRunSource()> source_;
    QLabel* problem_;
    QWidget* tileRow_;
    std::vector<CharacterTile*> tiles_;
    QPushButton* stop_;
    FamilyAnswerView* answer_;
    WordComparisonView* comparison_;
    QTimer* retype_;

    BackgroundJob* reader_;
    BackgroundJob* searcher_;
    std::optional<WordReading> reading_; // handed over as the reader ends
    std::optional<SearchResult> result_; // handed over as the search ends
    Bitmap cleaned_;                     // the picture read: the word the answer is set beside
    std::optional<SearchRequest> lastRequest_;
    bool searchAgain_ = false; // the tiles changed while a search was stopping
    // The tiles hold the reader's letters, untouched: the search may correct them.
    bool lettersAsRead_ = false;
    FontRegistry comparisonFonts_; // the selected row's font file, for the side-by-side
    std::string comparedFile_;
};

} // namespace glyphscope
