/*
 * Drives the answer page. identify copies the auto-cleaned picture into cleaned_, and the reader
 * job reads it into reading_; readingEnded turns that reading into tiles and calls search. search
 * builds a SearchRequest from the searched tiles and runs runSearch in the searcher job, whose
 * result is handed into result_ and shown by searchEnded. Edits to the tiles restart a single-shot
 * timer, so searching waits for typing to pause. A search asked for while another runs stops the
 * running one and sets searchAgain_, so searchEnded starts the new one. Selecting a row sets the
 * picture of the word beside that row's font.
 */
#include "gui/answer/AnswerPage.h"

#include "engine/fontdb/FontFilter.h"
#include "engine/imaging/TextCut.h"
#include "engine/preview/WordComparison.h"
#include "engine/search/SampleCharacters.h"
#include "gui/answer/CharacterTile.h"
#include "gui/answer/FamilyAnswerView.h"
#include "gui/answer/WordComparisonView.h"
#include "gui/widgets/BackgroundJob.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace glyphscope {

AnswerPage::AnswerPage(Workspace& workspace, PageHost& host, QWidget* parent)
    : QWidget(parent), workspace_(workspace), host_(host), retype_(new QTimer(this)),
      reader_(new BackgroundJob(this)), searcher_(new BackgroundJob(this)) {
    setObjectName("AnswerPage");
    // Until setSourceOf is called, searches read the installed fonts.
    source_ = [this] { return workspace_.searchSource(FontSource::System, {}, false); };

    problem_ = new QLabel(this);
    problem_->setObjectName("readerProblem");
    problem_->setWordWrap(true);
    problem_->setStyleSheet("color: #a02020;");
    problem_->hide();

    stop_ = new QPushButton("Stop", this);
    stop_->setObjectName("answerStop");
    stop_->setEnabled(false);

    answer_ = new FamilyAnswerView(this);
    comparison_ = new WordComparisonView(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(answer_);
    split->addWidget(comparison_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(createTileStrip(), 1);
    top->addWidget(stop_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problem_);
    layout->addLayout(top);
    layout->addWidget(split, 1);

    // The timer is single-shot and restarted by every change, so it fires kRetypeDelayMs after the
    // last edit, not after the first.
    retype_->setSingleShot(true);
    retype_->setInterval(kRetypeDelayMs);
    connect(retype_, &QTimer::timeout, this, &AnswerPage::search);
    // The Stop button stops only the search; a reading runs until it ends.
    connect(stop_, &QPushButton::clicked, searcher_, &BackgroundJob::requestStop);
    connect(reader_, &BackgroundJob::finished, this, &AnswerPage::readingEnded);
    connect(reader_, &BackgroundJob::failed, this,
            [this](const QString& message) { showError(this, message); });
    connect(searcher_, &BackgroundJob::rangeReported, this,
            [this](qint64 maximum) { host_.setGaugeRange(int(maximum)); });
    connect(searcher_, &BackgroundJob::positionReported, this,
            [this](qint64 position) { host_.setGaugePosition(int(position)); });
    // What the search does now (reading the index, checking the letters, refining) is the
    // headline until the answer comes.
    connect(searcher_, &BackgroundJob::textReported, this, [this](const QString& text) {
        host_.setGaugeText(text);
        answer_->showNote(text);
    });
    connect(searcher_, &BackgroundJob::failed, this,
            [this](const QString& message) { answer_->showNote(message); });
    connect(searcher_, &BackgroundJob::finished, this, &AnswerPage::searchEnded);
    connect(answer_, &FamilyAnswerView::selectedRowChanged, this,
            &AnswerPage::showSelectedComparison);

    QAction* identifyAction = host_.actions().acIdentify;
    connect(identifyAction, &QAction::triggered, this, &AnswerPage::identify);
}

AnswerPage::~AnswerPage() = default;

QWidget* AnswerPage::createTileStrip() {
    tileRow_ = new QWidget;
    auto* row = new QHBoxLayout(tileRow_);
    row->setContentsMargins(2, 2, 2, 2);
    row->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("tileStrip");
    scroll->setWidget(tileRow_);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(130);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

void AnswerPage::setSourceOf(std::function<MatchingRunSource()> source) {
    source_ = std::move(source);
}

bool AnswerPage::busy() const {
    return reader_->running() || searcher_->running() || retype_->isActive();
}

QString AnswerPage::readerProblem() const {
    return problem_->isVisible() ? problem_->text() : QString();
}

void AnswerPage::identify() {
    // Without a picture, or while a reading runs, identify does nothing.
    if (workspace_.images().defaultImage.empty() || reader_->running())
        return;
    retype_->stop();
    searchAgain_ = false;
    // A running search is asked to stop, and searchAgain_ is cleared so that its end starts
    // nothing new.
    searcher_->requestStop();
    // The same cleaning as the image page's button, so the modified image shows what is read.
    try {
        workspace_.applyTool(ModifiedImageTool::AutoClean);
    } catch (const Error& error) {
        // The search asked to stop above is not restarted here.
        showError(this, error);
        return;
    }
    cleaned_ = workspace_.images().modifiedImage;
    host_.showPage(Page::Answer);
    answer_->showNote(messageString(MessageId::ReadingLetters));
    comparison_->clear();
    setBusyControls(true);
    // reading_ is cleared so that readingEnded, after a failed reading, finds nothing and leaves
    // the tiles as they were.
    reading_.reset();
    // The job captures its own copy of the picture by value, so later changes to cleaned_ do not
    // reach it.
    reader_->start([this, picture = cleaned_](JobControl&) {
        WordReading reading = readWord(picture);
        reader_->deliver(
            [this, reading = std::move(reading)]() mutable { reading_ = std::move(reading); });
    });
}

void AnswerPage::readingEnded() {
    // The Stop button stays enabled while a search still runs.
    setBusyControls(searcher_->running());
    if (!reading_)
        return;
    showTiles(*reading_);
    // showTiles has already removed the old tiles; with no character read there is nothing to
    // search.
    if (reading_->characters.empty()) {
        answer_->showNote(messageString(MessageId::IdentifyNoInk));
        return;
    }
    search();
}

void AnswerPage::showTiles(const WordReading& reading) {
    for (CharacterTile* tile : tiles_)
        delete tile;
    tiles_.clear();
    auto* row = static_cast<QHBoxLayout*>(tileRow_->layout());
    for (const ReadCharacter& character : reading.characters) {
        auto* tile =
            new CharacterTile(character.picture, character.text, character.disagrees, tileRow_);
        // Each tile goes before the trailing stretch added in createTileStrip, which keeps the
        // tiles packed to the left in reading order.
        row->insertWidget(row->count() - 1, tile);
        connect(tile, &CharacterTile::changed, this, &AnswerPage::tilesChanged);
        tiles_.push_back(tile);
    }
    // Letters count as read, and so may be checked and corrected by the search, only when the
    // reader reported no problem.
    lettersAsRead_ = reading.problem.empty();
    problem_->setVisible(!reading.problem.empty());
    problem_->setText(
        messageString(MessageId::ReaderUnavailable, {QString::fromStdString(reading.problem)}));
}

void AnswerPage::tilesChanged() {
    lettersAsRead_ = false; // the user's letters are searched as they are
    // A search of the old letters is of no use any more.
    searcher_->requestStop();
    retype_->start();
}

std::optional<SearchRequest> AnswerPage::requestFromTiles() const {
    std::vector<SampleCharacter> characters;
    std::u32string text;
    bool wholeWord = true;
    for (const CharacterTile* tile : tiles_) {
        // One left-out tile is enough to drop the whole word. For example, tiles c, a, t with a
        // left out give the characters c and t, the text "ct", and no word.
        wholeWord = wholeWord && tile->searched();
        if (tile->searched()) {
            characters.push_back({tile->picture(), tile->letter()});
            text += tile->letter();
        }
    }
    // With no searched tile, or when addSampleCharacters refuses the characters, there is no
    // request and search shows a note instead.
    if (characters.empty())
        return std::nullopt;
    SearchRequest request;
    if (!addSampleCharacters(request, std::move(characters), workspace_.settings().rgresize))
        return std::nullopt;
    // The word is compared whole only when every character of the picture is in the text.
    if (wholeWord)
        request.word = {wordPicture(cleaned_), text};
    // Mode, threshold and refine come from the stored settings.
    const ImageFormSettings& stored = workspace_.storedSettings();
    request.source = source_();
    request.settings.mode = stored.sespeed;
    request.settings.threshold = stored.sepercentage;
    request.settings.refine = stored.cbrefine;
    request.toBlackApplied = workspace_.images().ToBlackApplied;
    request.jobs = allCores();
    request.checkReadLetters = lettersAsRead_;
    return request;
}

void AnswerPage::search() {
    if (searcher_->running()) {
        // Started again once the stopped search has ended.
        searchAgain_ = true;
        searcher_->requestStop();
        return;
    }
    std::optional<SearchRequest> request = requestFromTiles();
    // lastRequest_ is updated even when no request could be built, so it then holds nothing.
    lastRequest_ = request;
    if (!request) {
        answer_->showNote(messageString(MessageId::AnswerNoLetters));
        comparison_->clear();
        return;
    }
    // The filter window may change the filter while the search goes on.
    auto filter = std::make_shared<FontFilter>(workspace_.databaseFilter());
    // The source points into this copy of the database filter. The job lambda keeps the copy alive
    // through the shared pointer, since SearchRequest requires the filter to outlive the search.
    request->source.filter = filter.get();
    answer_->showNote(messageString(MessageId::SearchingFonts));
    comparison_->clear();
    // result_ is cleared so that searchEnded can tell when a search delivered no result.
    result_.reset();
    host_.showGauge();
    setBusyControls(true);
    searcher_->start([this, request = std::move(*request), filter](JobControl& control) {
        // A default SearchSink ignores every event, so the page shows only the final rows.
        SearchSink quiet;
        SearchResult result = runSearch(request, control, quiet);
        searcher_->deliver(
            [this, result = std::move(result)]() mutable { result_ = std::move(result); });
    });
    emit searchStarted();
}

void AnswerPage::searchEnded(bool stopped) {
    host_.hideGauge();
    setBusyControls(reader_->running());
    // A restart asked for while this search was stopping replaces its answer: nothing is shown and
    // answerShown is not emitted.
    if (searchAgain_) {
        searchAgain_ = false;
        search();
        return;
    }
    // The rows a stopped search had found are still the closest it knows.
    if (result_) {
        showSearchedLetters(result_->letters);
        answer_->showAnswer(std::move(result_->rows));
        result_.reset();
    } else if (!stopped) {
        return; // failed: the note says why
    }
    emit answerShown();
}

void AnswerPage::showSearchedLetters(const std::vector<char32_t>& letters) {
    // Letters fill the searched tiles in order. Extra letters are dropped, and searched tiles
    // beyond the letters keep their own.
    std::size_t next = 0;
    for (CharacterTile* tile : tiles_)
        if (tile->searched() && next < letters.size())
            tile->setLetter(letters[next++]);
}

void AnswerPage::showSelectedComparison() {
    const std::optional<MatchRow> row = answer_->selectedRow();
    if (!row) {
        comparison_->clear();
        return;
    }
    std::u32string text;
    // Every tile with a letter is in the compared text, whether it was searched or not.
    for (const CharacterTile* tile : tiles_)
        if (tile->letter() != 0)
            text += tile->letter();
    // The row's own file is set, not whichever installed font has its name.
    if (comparedFile_ != row->path) {
        if (!comparedFile_.empty())
            comparisonFonts_.remove(comparedFile_);
        comparedFile_.clear();
        // For an installed row, a row without a path, or a file that adds no face, comparedFile_
        // stays empty and compareWord gets only the face name, with nothing loaded from the row.
        if (!row->installed && !row->path.empty() && comparisonFonts_.add(row->path) > 0)
            comparedFile_ = row->path;
    }
    comparison_->showComparison(
        compareWord(comparisonFonts_, wordPicture(cleaned_), text, row->faceName),
        QString::fromStdString(row->faceName));
}

void AnswerPage::setBusyControls(bool busy) {
    // Only the Stop button follows the busy state.
    stop_->setEnabled(busy);
}

} // namespace glyphscope
