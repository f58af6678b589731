// "Capture" and the crop-from-screen buttons in the real main window on a real X server (run
// under xvfb-run): a region of a window of known pixels becomes the image page's picture, and
// a captured word goes through "Crop Chars" and "Find" to the font it was drawn in.

#include "gui/capture/ASGScreenCapture.h"
#include "gui/capture/CapturePictures.h"
#include "gui/capture/ScreenCaptureCommands.h"
#include "gui/imaging/CroppedList.h"
#include "gui/imaging/CroppedPanel.h"
#include "gui/imaging/ImagePage.h"
#include "gui/imaging/ToolColumn.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/RunPageFixture.h"
#include "gui/widgets/PictureView.h"
#include "gui/workspace/Workspace.h"
#include "platform/TextRenderer.h"
#include "support/CapturedPixels.h"
#include "support/KnownContentWindow.h"
#include "support/OverlayDriver.h"
#include "support/PageParts.h"

#include <QTest>

using namespace glyphscope;
using namespace glyphscope::testing;

namespace {

// "R" in Liberation Serif at 48 points, black on white with a margin.
QImage letterPicture() {
    // The canvas is the text's extent plus 40 each way and the text is drawn at (20, 20), so the
    // letter has a 20-pixel margin on every side; an extent of 30 x 55, for example, gives a 70 x
    // 95 picture.
    FontRegistry registry;
    TextRenderer text(registry);
    const LogicalFont font{"Liberation Serif", pixelHeightForPoints(48), false, false};
    const std::u32string word = U"R";
    const TextExtent extent = text.extent(font, word);
    Bitmap canvas(extent.width + 40, extent.height + 40);
    text.draw(canvas.view(), 20, 20, font, word);
    return capture::pictureImage(canvas);
}

} // namespace

class CaptureCommandsTest : public QObject {
    Q_OBJECT

    std::optional<RunPageFolders> folders;

    static ImagePage& imagePage(RunPageProgram& run) { return *run.form().imagePage(); }
    // Gives the event loop 20 ms to show and raise a known window before the screen is grabbed.
    static void settle() { QTest::qWait(20); }

private slots:
    // Qt Test calls init before each test slot and cleanup after it, so every test gets its own
    // fresh folders, whose fonts folder the search in capturedWordIsFoundInItsFont looks through.
    void init() { folders.emplace(); }
    void cleanup() { folders.reset(); }

    void cropFromScreenNeedsAnImage() {
        RunPageProgram run;
        ToolColumn& tools = *testing::part<ToolColumn>(imagePage(run));
        for (QPushButton* button : {tools.btncropdefault, tools.btncrop2}) {
            QVERIFY(button->isEnabled());
            // The answerer exists before the click, so it meets the message box, records its text
            // and closes it with Cancel.
            MessageBoxAnswerer answer(QMessageBox::Cancel);
            button->click();
            QCOMPARE(answer.text(), QString("Open or capture image first!"));
        }
        // Refusing the crop adds nothing to undo.
        QVERIFY(run.form().workspace().images().ModifiedUndo.empty());
    }

    void capturedWordIsFoundInItsFont() {
        RunPageProgram run;
        // Keeps the main window to the right of the known windows, which the tests place at x 40
        // and x 20.
        run.form().move(500, 0);
        KnownContentWindow word(letterPicture(), QPoint(40, 600));
        QVERIFY(word.showOnScreen());
        word.raise();
        settle();

        // "Capture" with a dragged rectangle round the letter and its margin.
        const QRect area(word.pos(), word.size());
        // QRect::bottomRight lies one pixel inside the rectangle, so adding (1, 1) makes the drag
        // span the whole window; a 100-pixel-wide window at x 40 has bottomRight x 139, and the
        // drag ends at 140.
        OverlayDriver driver([area](capture::CaptureOverlay& o, OverlayDriver& d) {
            d.drag(o, area.topLeft(), area.bottomRight() + QPoint(1, 1));
        });
        // The driver is set up first, so its drag runs when the overlay opens.
        run.form().actions().acCapture->trigger();
        const ImageModel& images = run.form().workspace().images();
        QVERIFY(samePixels(images.defaultImage, word.picture()));
        // A capture sets both images and adds one undo entry.
        QVERIFY(images.modifiedImage == images.defaultImage);
        QCOMPARE(images.ModifiedUndo.size(), std::size_t(1));
        QCOMPARE(run.form().activePage(), Page::Image);
        QCOMPARE(run.form().statusText(StatusPanel::ImageFacts),
                 QString("%1 x %2 x 24b").arg(area.width()).arg(area.height()));

        // A crop from the screen without a drag: one more undo entry, the picture stays.
        OverlayDriver click([](capture::CaptureOverlay& o, OverlayDriver& d) {
            // A press and release at one point is a click with no region.
            d.press(o, {5, 5});
            d.release(o, {5, 5});
        });
        testing::part<ToolColumn>(imagePage(run))->btncrop2->click();
        QCOMPARE(images.ModifiedUndo.size(), std::size_t(2));
        QVERIFY(images.modifiedImage == images.defaultImage);

        // "Crop Chars", its character as the sample, and "Find" over the fonts folder.
        testing::part<ToolColumn>(imagePage(run))->btnCropchars->click();
        QCOMPARE(testing::part<CroppedPanel>(imagePage(run))->thumb->count(), 1);
        run.form().Wizard->NextButton->click();
        QCOMPARE(run.form().activePage(), Page::Run);
        // Threshold 50 and the codepoint of R, the letter drawn in letterPicture.
        testing::part<SearchSettingsPanel>(run.page())->sepercentage->setValue(50);
        testing::part<FontSourceGroup>(run.page())->setSource(FontSource::Folders);
        testing::part<SearchSettingsPanel>(run.page())->secodepoint->setValue(int(U'R'));
        run.find();
        QVERIFY(run.rows().rowCount() >= 1);
        // The best row must come from the copy of Liberation Serif in the test's fonts folder.
        QCOMPARE(run.rows().rows().front().path,
                 (folders->fonts() / "LiberationSerif-Regular.ttf").string());
    }

    // Esc in the capture's overlay changed everything: the picture open and every character cut
    // from it were gone, with nothing to undo. A capture without a region changes nothing.
    void aCancelledCaptureKeepsThePictureAndItsCharacters() {
        RunPageProgram run;
        // The bar covers x 15 to 21 and y 5 to 34, a block 7 pixels wide and 30 high.
        Bitmap bar(40, 40); // white, with one black bar: a picture of one character
        bar.fill(kWhite);
        for (int y = 5; y < 35; ++y)
            for (int x = 15; x < 22; ++x)
                bar.setPixel(x, y, kBlack);
        imagePage(run).takeNewPicture(bar, "", true);
        testing::part<ToolColumn>(imagePage(run))->btnCropchars->click();
        const ImageModel& images = run.form().workspace().images();
        // The picture and the undo count from before the capture, so that after Esc they can be
        // compared.
        const Bitmap before = images.modifiedImage;
        const std::size_t undoSteps = images.ModifiedUndo.size();
        CroppedPanel& cropped = *testing::part<CroppedPanel>(imagePage(run));
        QCOMPARE(cropped.thumb->count(), 1);

        OverlayDriver escape([](capture::CaptureOverlay& o, OverlayDriver&) {
            QTest::keyClick(&o, Qt::Key_Escape);
        });
        run.form().actions().acCapture->trigger();
        QVERIFY(images.modifiedImage == before);
        QVERIFY(images.defaultImage == before);
        QCOMPARE(images.ModifiedUndo.size(), undoSteps);
        QCOMPARE(cropped.thumb->count(), 1);
    }

    void cropFromScreenReplacesOnlyTheModifiedImage() {
        RunPageProgram run;
        run.form().move(500, 0);
        KnownContentWindow pattern(knownPattern(200, 150), QPoint(20, 500));
        QVERIFY(pattern.showOnScreen());
        pattern.raise();
        settle();
        const ImageModel& images = run.form().workspace().images();
        // The 30 x 20 picture gives the default image a width the crop must not change.
        imagePage(run).takeNewPicture(Bitmap(30, 20), "", true);

        OverlayDriver driver([](capture::CaptureOverlay& o, OverlayDriver& d) {
            d.drag(o, {30, 510}, {130, 560});
        });
        testing::part<ToolColumn>(imagePage(run))->btncropdefault->click();
        QVERIFY(samePixels(images.modifiedImage, pattern.picture(), QRect(10, 10, 100, 50)));
        QCOMPARE(images.defaultImage.width(), 30);
        // One undo entry for takeNewPicture and one for the crop.
        QCOMPARE(images.ModifiedUndo.size(), std::size_t(2));
        QCOMPARE(testing::part<PictureView>(imagePage(run), "ImageModified")->picture().size(),
                 QSize(100, 50));
    }

    void freehandCaptureShowsNoHints() {
        RunPageProgram run;
        run.form().move(500, 0);
        KnownContentWindow pattern(knownPattern(200, 150), QPoint(20, 500));
        QVERIFY(pattern.showOnScreen());
        pattern.raise();
        settle();
        GSSettingsValues settings = run.form().workspace().settings();
        // Setting 1 of rgcapture selects the freehand capture that the moves below draw.
        settings.rgcapture = 1;
        run.form().workspace().setSettings(settings);

        // Starts true, so the test fails if the overlay never runs the driver.
        bool hintShown = true;
        OverlayDriver driver([&hintShown](capture::CaptureOverlay& o, OverlayDriver& d) {
            d.press(o, {30, 510});
            for (const QPoint p : {QPoint(30, 510), QPoint(130, 510), QPoint(130, 590),
                                   QPoint(30, 590), QPoint(30, 510), QPoint(31, 510)})
                d.move(o, p);
            hintShown = o.hintVisible();
            d.release(o, {31, 510});
        });
        run.form().actions().acCapture->trigger();
        QVERIFY(!hintShown);
        const ImageModel& images = run.form().workspace().images();
        QCOMPARE(images.defaultImage.width(), 100);
        QCOMPARE(images.defaultImage.height(), 80);
        // Inside the capture, offset (5, 5) is pattern offset (15, 15), since the region starts 10
        // pixels into the pattern; the 5-pixel inset leaves out the border along the drawn path.
        QVERIFY(samePixels(images.defaultImage.copyRect(5, 5, 90, 70), pattern.picture(),
                           QRect(15, 15, 90, 70)));
    }
};

QTEST_MAIN(CaptureCommandsTest)
#include "CaptureCommandsTest.moc"
