// The image page built without the main window: a new picture, "Crop Chars" and the sample
// choice go through the workspace and a test page host.

#include "gui/imaging/CroppedList.h"
#include "gui/imaging/CroppedPanel.h"
#include "gui/imaging/ImagePage.h"
#include "gui/imaging/ToolColumn.h"
#include "gui/widgets/BitmapPicture.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/Workspace.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"
#include "support/MessageBoxAnswerer.h"
#include "support/PageParts.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace glyphscope;

namespace {

// "Hi" drawn black on white in the default sans face, with room around it.
Bitmap lettering() {
    // Draws with the program's own renderer, so the picture holds exactly two characters for Crop
    // Chars to find. The 20-pixel margin on every side keeps them off the edges.
    FontRegistry registry;
    TextRenderer text(registry);
    const LogicalFont font{"DejaVu Sans", pixelHeightForPoints(36), false, false};
    const TextExtent extent = text.extent(font, U"Hi");
    Bitmap canvas(extent.width + 40, extent.height + 40);
    text.draw(canvas.view(), 20, 20, font, U"Hi");
    return canvas;
}

} // namespace

// Both slots build an ImagePage from just a workspace and a TestPageHost, then check the results
// through them.
class ImagePageAloneTest : public QObject {
    Q_OBJECT

private slots:
    void aPictureIsCutAndItsSampleChosen() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        // The host starts on Introduction so the switch to Image proves takeNewPicture asked for
        // the page.
        host.page = Page::Introduction;
        ImagePage page(workspace, host);
        page.show();
        QSignalSpy loaded(&workspace, &Workspace::imageLoaded);
        QSignalSpy chosen(&workspace, &Workspace::sampleChosen);

        const Bitmap picture = lettering();
        page.takeNewPicture(picture, "hi.bmp", true);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(host.page, Page::Image);
        // The status panel reports width x height and a 24-bit depth for the loaded picture.
        QCOMPARE(host.statusText(StatusPanel::ImageFacts),
                 QString("%1 x %2 x 24b").arg(picture.width()).arg(picture.height()));
        QVERIFY(!host.actionInputs().defaultImageEmpty);

        // Crop Chars makes one thumbnail for each character found.
        testing::part<ToolColumn>(page)->btnCropchars->click();
        QCOMPARE(testing::part<CroppedPanel>(page)->thumb->count(), 2); // "H" and "i"
        QVERIFY(!host.actionInputs().croppedListEmpty);

        QVERIFY(page.chooseSample());
        QCOMPARE(chosen.count(), 1);
        QVERIFY(workspace.images().sampleUsable());
    }

    // Ctrl+V and a drop open a picture as "Open" does; anything else is refused with a message
    // and leaves the pictures as they were.
    void aPastedOrDroppedPictureOpens() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        ImagePage page(workspace, host);
        page.show();

        const Bitmap pasted = lettering();
        QGuiApplication::clipboard()->setImage(bitmapPicture(pasted));
        // Triggering the host's paste action loads the clipboard picture as both the default and
        // the modified image.
        host.actions().acPaste->trigger();
        QCOMPARE(workspace.images().defaultImage, pasted);
        QCOMPARE(workspace.images().modifiedImage, pasted);

        // Only the left half is saved, so it differs from the pasted picture, and comparing after
        // the drop shows the drop replaced it.
        Bitmap filed = pasted.copyRect(0, 0, pasted.width() / 2, pasted.height());
        const QString file = home.path() + "/half.png";
        QVERIFY(bitmapPicture(filed).save(file));
        QMimeData droppedFile;
        droppedFile.setUrls({QUrl::fromLocalFile(file)});
        // Setting the page to Answer lets the test see the drop switch back to Image.
        host.page = Page::Answer;
        QVERIFY(page.openDropped(&droppedFile));
        QCOMPARE(workspace.images().defaultImage, filed);
        QCOMPARE(QString::fromStdString(workspace.images().ImageFileName), file);
        QCOMPARE(host.page, Page::Image);

        const struct {
            const char* what;
            std::function<bool(const QMimeData*)> take;
            MessageId refusal;
        } refused[] = {
            {"pasted",
             [&](const QMimeData*) {
                 // A triggered action returns nothing, so this row always reports false and relies
                 // on the message box check.
                 host.actions().acPaste->trigger();
                 return false;
             },
             MessageId::ClipboardHoldsNoPicture},
            {"dropped", [&](const QMimeData* data) { return page.openDropped(data); },
             MessageId::NotAPicture},
        };
        for (const auto& c : refused) {
            // The clipboard takes ownership of mime data given to setMimeData, so it is not
            // deleted here.
            auto* text = new QMimeData;
            text->setText("not a picture");
            QGuiApplication::clipboard()->setMimeData(text);
            testing::MessageBoxAnswerer answerer(QMessageBox::Ok);
            QVERIFY2(!c.take(text), c.what);
            QCOMPARE(answerer.count(), 1);
            QCOMPARE(answerer.text(), messageString(c.refusal));
            // Each refusal leaves the dropped half as the default image.
            QCOMPARE(workspace.images().defaultImage, filed);
        }
    }
};

// QTEST_MAIN gives the test a QApplication, which the clipboard and the widgets need.
QTEST_MAIN(ImagePageAloneTest)
#include "ImagePageAloneTest.moc"
