// The message boxes of the table: each kind its own icon, the program's name as title, the
// placeholders filled, the buttons asked for; and a failure's box, never shown for the user's
// own stop.

#include "gui/widgets/MessageBoxes.h"

#include "platform/Error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace glyphscope;

namespace {

// What a shown box looked like.
struct SeenBox {
    // The fields are copied from the box at the moment it is seen.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QMessageBox::StandardButtons buttons;
};

// Notes every modal box that appears and presses answer on it.
class BoxWatcher {
public:
    // A modal box's exec runs a nested event loop, so this 5 ms timer still fires while
    // showMessage or confirm blocks.
    explicit BoxWatcher(QMessageBox::StandardButton answer) : answer_(answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The "seen" property keeps a box that is still visible on a later tick from being
            // recorded or clicked twice.
            if (!box || !box->isVisible() || box->property("seen").toBool())
                return;
            box->setProperty("seen", true);
            seen_.push_back({box->icon(), box->windowTitle(), box->text(), box->standardButtons()});
            // Clicking the chosen button ends the box's exec, and that button becomes the call's
            // answer.
            box->button(answer_)->click();
        });
        timer_.start();
    }
    const std::vector<SeenBox>& seen() const { return seen_; }

private:
    QMessageBox::StandardButton answer_;
    // The timer belongs to the watcher, so watching stops when the watcher goes out of scope.
    QTimer timer_;
    std::vector<SeenBox> seen_;
};

} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    // Every box title is expected to be this application name.
    void initTestCase() { QCoreApplication::setApplicationName("Glyphscope"); }

    // Each row pairs one message of a kind with the icon that kind must show; both are passed as
    // int for the data columns.
    void theKindOfAMessageChoosesTheIcon_data() {
        QTest::addColumn<int>("idNumber");
        QTest::addColumn<int>("icon");
        QTest::newRow("error") << int(MessageId::InvalidSample) << int(QMessageBox::Critical);
        QTest::newRow("warning") << int(MessageId::BuildStoppedOldKept)
                                 << int(QMessageBox::Warning);
        QTest::newRow("question") << int(MessageId::DeleteAllImages) << int(QMessageBox::Question);
        QTest::newRow("information") << int(MessageId::ListEmpty) << int(QMessageBox::Information);
        QTest::newRow("plain") << int(MessageId::FontFileDeleted) << int(QMessageBox::NoIcon);
    }
    void theKindOfAMessageChoosesTheIcon() {
        QFETCH(int, idNumber);
        QFETCH(int, icon);
        const auto id = MessageId(idNumber);
        BoxWatcher watcher(QMessageBox::Cancel);
        // The call returns only after the watcher presses Cancel, and it returns that button.
        QCOMPARE(showMessage(nullptr, id, QMessageBox::Cancel), QMessageBox::Cancel);
        QCOMPARE(watcher.seen().size(), std::size_t(1));
        const SeenBox& box = watcher.seen().front();
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.title, QString("Glyphscope"));
        // messageText gives bytes and a length; they are read as UTF-8 and shown unchanged in the
        // box.
        QCOMPARE(box.text, QString::fromUtf8(messageText(id).data(), messageText(id).size()));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Cancel));
    }

    void placeholdersAreFilledAndTheAnswerComesBack() {
        BoxWatcher watcher(QMessageBox::No);
        // "a.ttf" fills the first placeholder and "/fonts/ü" the second, with the ü kept;
        // answering No makes confirm return false.
        QVERIFY(!confirm(nullptr, MessageId::ReplaceFontFile, {"a.ttf", "/fonts/ü"}));
        QCOMPARE(watcher.seen().size(), std::size_t(1));
        QCOMPARE(watcher.seen().front().text,
                 QString("a.ttf already exists in /fonts/ü.\r\nReplace it?"));
        QCOMPARE(watcher.seen().front().buttons, QMessageBox::Yes | QMessageBox::No);
    }

    void aFailureIsShownButTheUsersStopIsNot() {
        BoxWatcher watcher(QMessageBox::Ok);
        // The stop shows no box, so the single box seen is the Io error, with its message as the
        // text.
        showError(nullptr, OperationAborted());
        showError(nullptr, Error(ErrorKind::Io, "/data/CBase.DAT: No space left on device"));
        QCOMPARE(watcher.seen().size(), std::size_t(1));
        QCOMPARE(watcher.seen().front().icon, QMessageBox::Critical);
        QCOMPARE(watcher.seen().front().text, QString("/data/CBase.DAT: No space left on device"));
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
