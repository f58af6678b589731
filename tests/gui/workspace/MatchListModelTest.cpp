// The match list's paths after a stopped search: the rows found by then stay as they are, and
// the faces found at several paths take all of them from the search's own list.

#include "gui/workspace/MatchListModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace glyphscope;

namespace {

MatchRow row(const std::string& face, double percentage, const std::string& path,
             std::vector<std::string> otherPaths = {}) {
    MatchRow made{face, percentage, path};
    made.otherPaths = std::move(otherPaths);
    return made;
}

} // namespace

class MatchListModelTest : public QObject {
    Q_OBJECT

private slots:
    void rowsOfAStoppedSearchTakeTheirFacesPaths() {
        MatchListModel list('.');
        // As the search listed them while it ran: the serif under the path met first.
        list.append(row("Serif", 95, "/z/serif.ttf"));
        list.append(row("Sans", 90, "/m/sans.ttf"));
        list.append(row("Mono", 85, "/m/mono.ttf"));
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

        // The search's list: the serif with its copies, the path met first among them; a face
        // of the same name elsewhere is another face; the mono was not listed by then.
        list.takePathsFrom({row("Serif", 95, "/a/serif.ttf", {"/b/serif.ttf", "/z/serif.ttf"}),
                            row("Other", 92, "/x/sans.ttf", {"/m/sans.ttf"}),
                            row("Sans", 90, "/m/sans.ttf")});

        QCOMPARE(list.rowCount(), 3);
        const std::vector<MatchRow>& rows = list.rows();
        QCOMPARE(rows[0].path, std::string("/a/serif.ttf"));
        QCOMPARE(rows[0].otherPaths, (std::vector<std::string>{"/b/serif.ttf", "/z/serif.ttf"}));
        QCOMPARE(list.pathText(0), std::string("/a/serif.ttf (+2 more)"));
        QCOMPARE(rows[1].path, std::string("/m/sans.ttf"));
        QVERIFY(rows[1].otherPaths.empty());
        QCOMPARE(rows[2].path, std::string("/m/mono.ttf"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.front().front().toModelIndex(), list.index(0, int(MatchColumn::FilePath)));
    }
};

QTEST_MAIN(MatchListModelTest)
#include "MatchListModelTest.moc"
