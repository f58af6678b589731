// The workspace as the pages' document: every change announces itself with the one signal
// that names what changed, exactly once, and a change that changes nothing stays silent, so a
// page that shows a part of the workspace is neither left stale nor redrawn for nothing.

#include "gui/workspace/Workspace.h"

#include "engine/fontdb/CompRec.h"
#include "engine/fontdb/DatabaseFile.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace glyphscope;

namespace {

// White with a black block: something for the colour tools to change.
Bitmap lettering() {
    // The picture is 40 by 24 pixels; x 11 to 29 and y 7 to 17 are black, a 19 by 11 block, and
    // the rest is white.
    Bitmap picture(40, 24);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(
                x, y, x > 10 && x < 30 && y > 6 && y < 18 ? rgb(0, 0, 0) : rgb(255, 255, 255));
    return picture;
}

// Counts every signal the workspace declares.
class SignalLog {
public:
    explicit SignalLog(const Workspace& workspace) {
        // Starting at methodOffset counts only the signals Workspace declares, not those inherited
        // from QObject.
        const QMetaObject& meta = Workspace::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                spies_.push_back(std::make_unique<QSignalSpy>(&workspace, meta.method(i)));
    }
    // "name xN" for each signal emitted, in declaration order.
    QStringList emitted() const {
        // A spy's signal reads like "imageLoaded(...)"; cutting at '(' and adding the count gives
        // "imageLoaded x1".
        QStringList names;
        for (const auto& spy : spies_)
            if (spy->count() > 0)
                names << QString("%1 x%2")
                             .arg(QString::fromLatin1(spy->signal()).section('(', 0, 0))
                             .arg(spy->count());
        return names;
    }

private:
    // The spies are held through pointers because a QSignalSpy cannot be copied into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies_;
};

struct ChangeCase {
    const char* name;
    std::function<void(Workspace&)> before; // brings the workspace to the case's start
    std::function<void(Workspace&)> change;
    // The expected names come in the same declaration order as emitted() gives them; an empty list
    // means the change must stay silent.
    QStringList signalsEmitted;
};

void loaded(Workspace& w) {
    w.loadImage(lettering(), "/pictures/word.png", true);
}
void nothing(Workspace&) {}
// The sample chosen and its character given.
void withCharacterGiven(Workspace& w) {
    loaded(w);
    // The sample is the same picture the workspace loaded, resized by the stored setting.
    w.chooseSample(lettering(), w.settings().rgresize);
    w.setSearchCharacter(U'H');
}

} // namespace

class WorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    void everyChangeSaysWhatChangedOnceAndNoChangeSaysNothing() {
        // Each case pairs a starting state with one change and the exact signals that change must
        // give.
        const std::vector<ChangeCase> cases{
            {"open a picture",
             nothing,
             loaded,
             {"imageLoaded x1", "defaultImageChanged x1", "modifiedImageChanged x1"}},
            {"resize",
             loaded,
             [](Workspace& w) { QVERIFY(w.resizeDefault(50, 0)); },
             {"defaultImageChanged x1"}},
            {"resize before any picture",
             nothing,
             [](Workspace& w) { QVERIFY(!w.resizeDefault(50, 0)); },
             {}},
            {"colour tool",
             loaded,
             [](Workspace& w) { w.applyTool(ModifiedImageTool::Invert); },
             {"modifiedImageChanged x1"}},
            {"colour tool on no picture",
             nothing,
             [](Workspace& w) { w.applyTool(ModifiedImageTool::Invert); },
             {}},
            {"To Black on no picture still marks it",
             nothing,
             [](Workspace& w) { w.applyTool(ModifiedImageTool::ToBlack); },
             {"modifiedImageChanged x1"}},
            {"To Black marked twice on no picture",
             [](Workspace& w) { w.applyTool(ModifiedImageTool::ToBlack); },
             [](Workspace& w) { w.applyTool(ModifiedImageTool::ToBlack); },
             {}},
            {"undo",
             [](Workspace& w) {
                 // Loading and then inverting leaves one step for undo to take back.
                 loaded(w);
                 w.applyTool(ModifiedImageTool::Invert);
             },
             [](Workspace& w) { w.undoModified(); },
             {"modifiedImageChanged x1"}},
            {"undo with no history", nothing, [](Workspace& w) { w.undoModified(); }, {}},
            {"background step",
             [](Workspace& w) {
                 // Clearing starts in the setup, so only the step itself is counted.
                 loaded(w);
                 w.startBackgroundClearing();
             },
             [](Workspace& w) { QVERIFY(w.stepBackground(true)); },
             {"modifiedImageChanged x1"}},
            {"background step on no picture",
             nothing,
             [](Workspace& w) { QVERIFY(!w.stepBackground(false)); },
             {}},
            {"background clearing starts",
             loaded,
             [](Workspace& w) { w.startBackgroundClearing(); },
             {}},
            {"grab restored with nothing grabbed",
             loaded,
             [](Workspace& w) { w.restoreDefaultAfterGrab(); },
             {}},
            {"crop from the screen",
             loaded,
             [](Workspace& w) { w.takeScreenCrop(lettering()); },
             {"modifiedImageChanged x1"}},
            {"choose the sample",
             loaded,
             [](Workspace& w) { w.chooseSample(lettering(), w.settings().rgresize); },
             {"sampleChosen x1"}},
            {"choose another sample: its character is not known",
             withCharacterGiven,
             [](Workspace& w) { w.chooseSample(Bitmap(3, 9), w.settings().rgresize); },
             {"sampleChosen x1", "searchCharacterChanged x1"}},
            {"choose the very sample again: its character stays",
             withCharacterGiven,
             [](Workspace& w) { w.chooseSample(lettering(), w.settings().rgresize); },
             {"sampleChosen x1"}},
            {"give the character to search",
             nothing,
             [](Workspace& w) { w.setSearchCharacter(U'k'); },
             {"searchCharacterChanged x1"}},
            {"a colour slider's move starts: an undo step, no picture changes",
             loaded,
             [](Workspace& w) { w.startColourMove(ColourSlider::Hue); },
             {}},
            {"stored value changed",
             nothing,
             [](Workspace& w) {
                 // Setting 3 is a real change, while the next case shows that setting 1 changes
                 // nothing and stays silent.
                 w.updateStoredSettings([](ImageFormSettings& s) { s.sespeed = 3; });
             },
             {"storedSettingsChanged x1"}},
            {"stored value set to what it is",
             nothing,
             [](Workspace& w) {
                 w.updateStoredSettings([](ImageFormSettings& s) { s.sespeed = 1; });
             },
             {}},
            {"database filter",
             nothing,
             [](Workspace& w) {
                 FontFilter filter;
                 // Unchecking entry 0 makes the filter differ from a default FontFilter, which the
                 // next case shows is the filter already in place.
                 filter.setChecked(0, false);
                 w.setDatabaseFilter(filter);
             },
             {"databaseFilterChanged x1"}},
            {"database filter as it is",
             nothing,
             [](Workspace& w) { w.setDatabaseFilter(FontFilter()); },
             {}},
            {"preview colour",
             nothing,
             [](Workspace& w) { w.setSampleTextColour(Qt::red); },
             {"previewLookChanged x1"}},
            {"preview colour as it is",
             nothing,
             [](Workspace& w) { w.setSampleBackColour(Qt::white); },
             {}},
        };
        // A fresh workspace for each case keeps one case's state out of the next.
        for (const ChangeCase& c : cases) {
            Workspace workspace;
            c.before(workspace);
            // The log is built after before, so the setup's own signals are not counted.
            const SignalLog log(workspace);
            c.change(workspace);
            // On failure the message names the case and what was actually emitted.
            QVERIFY2(log.emitted() == c.signalsEmitted,
                     qPrintable(QString("%1: %2").arg(c.name, log.emitted().join(", "))));
        }
    }

    // A write to the database is announced even when it fails halfway: the file may hold
    // some of it, and the windows that count its records must look again.
    void aDatabaseWriteIsAnnouncedHoweverItEnds() {
        Workspace workspace;
        bool ran = false;
        const SignalLog noDatabase(workspace);
        // With no database set, the callback never runs and nothing is announced.
        workspace.updateDatabase([&ran](DatabaseFile&) { ran = true; });
        QVERIFY(!ran);
        QVERIFY(noDatabase.emitted().isEmpty());

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The database is set before the log is built, so its own announcement is not counted.
        workspace.setDatabase(
            std::make_unique<DatabaseFile>(folder.filePath("CBase.DAT").toStdString()));
        const SignalLog log(workspace);
        // The exception leaves updateDatabase unchanged, yet databaseChanged is still emitted once
        // and the record written before the throw stays, so the count is 1.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, workspace.updateDatabase([](DatabaseFile& database) {
                database.WriteNewCompRec({"Face", "Swiss", "Regular", "/f/face.ttf", "3", "400"});
                throw std::runtime_error("disk full");
            }));
        QCOMPARE(log.emitted(), QStringList{"databaseChanged x1"});
        QCOMPARE(workspace.database()->recordCount(), 1);
    }

    // A damaged database is announced once for each file opened, with what is wrong with it;
    // a sound file put in its place clears it without a word.
    void aDamagedDatabaseIsAnnouncedOnceForEachFileOpened() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string path = folder.filePath("CBase.DAT").toStdString();
        // The file is exactly three records long, and none of its records can be read, so the
        // message reports "3 of 3".
        std::ofstream(path, std::ios::binary) << std::string(3 * TCompRec::kSize, '\xFF');
        Workspace workspace;
        const SignalLog log(workspace);
        workspace.setDatabase(std::make_unique<DatabaseFile>(path, DatabaseAccess::ReadOnly));
        const QStringList opened{"databaseChanged x1", "damagedDatabaseOpened x1"};
        QCOMPARE(log.emitted(), opened);
        QCOMPARE(workspace.databaseDamage(),
                 QString::fromStdString("The font database " + path +
                                        " is damaged: 3 of 3 records cannot be read and are "
                                        "skipped."));
        // Following the same file again emits nothing further.
        workspace.followReplacedDatabase(); // the same file: nothing new to say
        QCOMPARE(log.emitted(), opened);

        {
            DatabaseReplacement rebuilt(path);
            rebuilt.database().WriteNewCompRec(
                {"Face", "Swiss", "Regular", "/f/face.ttf", "3", "400"});
            // commit puts the rebuilt file in place at the path before the workspace follows it.
            rebuilt.commit();
        }
        workspace.followReplacedDatabase();
        // databaseChanged rises to 2 while damagedDatabaseOpened stays at 1: the sound file clears
        // the damage without a word.
        QCOMPARE(log.emitted(), (QStringList{"databaseChanged x2", "damagedDatabaseOpened x1"}));
        QVERIFY(workspace.databaseDamage().isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs every private slot.
QTEST_MAIN(WorkspaceTest)
#include "WorkspaceTest.moc"
