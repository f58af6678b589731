// The answer page built without the main window, with no text reader to be had (its language
// data folder is empty): the user types the letters under the cut characters, and every change
// of the tiles searches again with what they say.

#include "gui/answer/AnswerPage.h"

#include "engine/search/FamilyAnswer.h"
#include "gui/answer/CharacterTile.h"
#include "gui/answer/FamilyAnswerView.h"
#include "gui/answer/WordComparisonView.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/Workspace.h"
#include "support/DrawnCharacter.h"
#include "support/PageParts.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
constexpr int kSearchTimeoutMs = 60000;

std::u32string codepoints(const SearchRequest& request) {
    std::u32string codes;
    for (const SearchCharacter& character : request.characters)
        codes += character.codepoint;
    return codes;
}

void typeLetter(CharacterTile* tile, const QString& letter) {
    tile->letterEdit()->selectAll();
    QTest::keyClicks(tile->letterEdit(), letter);
}

} // namespace

class AnswerPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The reader finds no language data: the real reader fails as on a machine without it.
        qputenv("TESSDATA_PREFIX", noLanguageData_.path().toUtf8());
        fs::create_directories(fonts());
        for (const char* file :
             {kSerif, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"})
            fs::copy_file(file, fonts() / fs::path(file).filename());
    }

    void theUsersLettersAndLeftOutTilesMakeTheSearch() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        AnswerPage page(workspace, host);
        page.setSourceOf(
            [&] { return workspace.searchSource(FontSource::Folders, fonts().string(), false); });
        page.resize(900, 600);
        page.show();
        QSignalSpy searches(&page, &AnswerPage::searchStarted);
        QSignalSpy answers(&page, &AnswerPage::answerShown);

        workspace.loadImage(testing::wordPictureFromFile(
                                (fonts() / "LiberationSerif-Regular.ttf").string(), U"Hod"),
                            "word.png", true);
        page.identify();
        QCOMPARE(host.page, Page::Answer);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kSearchTimeoutMs);

        // No reader: the page says why in the engine's words, and cuts the characters all the
        // same, each marked for its missing letter; nothing is searched without letters.
        QVERIFY(!page.readerProblem().isEmpty());
        QCOMPARE(page.tiles().size(), std::size_t(3));
        for (const CharacterTile* tile : page.tiles()) {
            QCOMPARE(tile->letter(), char32_t(0));
            QVERIFY(tile->property("marked").toBool());
        }
        QCOMPARE(searches.count(), 0);
        QVERIFY(!page.lastRequest());
        QCOMPARE(page.answer().headline(), messageString(MessageId::AnswerNoLetters));

        // The letters typed one after the other make one search of the whole word.
        const auto& tiles = page.tiles();
        typeLetter(tiles[0], "H");
        typeLetter(tiles[1], "o");
        typeLetter(tiles[2], "d");
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kSearchTimeoutMs);
        QCOMPARE(searches.count(), 1);
        // What the search was doing was told to the frame as it went.
        QVERIFY(std::ranges::count(host.gaugeTexts, messageString(MessageId::RefiningBestMatches)));
        QCOMPARE(codepoints(*page.lastRequest()), std::u32string(U"Hod"));
        QCOMPARE(page.lastRequest()->word.text, std::u32string(U"Hod"));
        QVERIFY(!tiles[1]->property("marked").toBool());
        const std::optional<MatchRow> best = page.answer().selectedRow();
        QVERIFY(best);
        QCOMPARE(QString::fromStdString(familyOf(*best)), QString("Liberation Serif"));
        // The best style is shown beside the picture, with where their ink differs.
        QVERIFY(!testing::part<WordComparisonView>(page)->differences().isNull());

        // A corrected letter is searched as corrected.
        typeLetter(tiles[1], "a");
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, kSearchTimeoutMs);
        QCOMPARE(searches.count(), 2);
        QCOMPARE(codepoints(*page.lastRequest()), std::u32string(U"Had"));

        // A tile left out is not searched, and the word is no longer the picture's whole word.
        tiles[0]->useButton()->click();
        QVERIFY(tiles[0]->leftOut());
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 3, kSearchTimeoutMs);
        QCOMPARE(codepoints(*page.lastRequest()), std::u32string(U"ad"));
        QVERIFY(page.lastRequest()->word.text.empty());

        // Taken back in, and a letter erased: the letterless tile is marked and left out.
        tiles[0]->useButton()->click();
        tiles[2]->letterEdit()->selectAll();
        QTest::keyClick(tiles[2]->letterEdit(), Qt::Key_Backspace);
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 4, kSearchTimeoutMs);
        QCOMPARE(codepoints(*page.lastRequest()), std::u32string(U"Ha"));
        QVERIFY(tiles[2]->property("marked").toBool());
        QVERIFY(!tiles[2]->toolTip().isEmpty());
    }

    // Only the best rows are refined: a rough score below them is marked as such, so that a
    // higher rough score lower down does not read as a wrong order.
    void roughScoresAmongRefinedOnesAreMarked() {
        FamilyAnswerView view;
        MatchRow refined, rough;
        refined.family = refined.faceName = "Refined Serif";
        refined.percentage = 95;
        refined.refinedScore = 70;
        rough.family = rough.faceName = "Rough Sans";
        rough.percentage = 85;
        view.showAnswer({refined, rough});
        QTreeWidget* tree = view.tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        const QString roughTip = messageString(MessageId::AnswerRoughScore);
        QVERIFY(tree->topLevelItem(0)->toolTip(1) != roughTip);
        QCOMPARE(tree->topLevelItem(1)->toolTip(1), roughTip);
        QCOMPARE(tree->topLevelItem(1)->child(0)->toolTip(1), roughTip);

        // With no row refined every score is on one scale: nothing is marked.
        view.showAnswer({rough});
        QVERIFY(view.tree()->topLevelItem(0)->toolTip(1) != roughTip);
    }

private:
    fs::path fonts() const { return fs::path(fontsHome_.path().toStdString()) / "fonts"; }

    QTemporaryDir noLanguageData_;
    QTemporaryDir fontsHome_;
};

QTEST_MAIN(AnswerPageTest)
#include "AnswerPageTest.moc"
