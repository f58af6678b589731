// The image page driven through its real widgets on a real main window: the sample pictures
// followed to black on white by their balloons' instructions, cropping and the sample choice,
// undo, the background buttons, the grab, the cropped list's commands, loading failures and
// the magnifier.

#include "../../app/AppTestSupport.h"
#include "ImagePageTestSupport.h"
#include "app/StatusPanels.h"
#include "engine/imaging/BmpWriter.h"
#include "engine/imaging/ImageLoader.h"
#include "gui/imaging/Magnifier.h"
#include "gui/matching/RunPage.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/RollOutPanel.h"
#include "gui/workspace/Workspace.h"
#include "support/PageParts.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <fstream>

using namespace glyphscope;
using glyphscope::testing::FileDialogAnswerer;
using glyphscope::testing::idle;
using glyphscope::testing::ImagePageRun;
using glyphscope::testing::MessageBoxAnswerer;
namespace fs = std::filesystem;

namespace {

// Counts the pixels that are exactly black; -1 when any pixel is neither black nor white.
int inkOfBlackOnWhite(const Bitmap& b) {
    // Returns -1 at the first pixel that is neither kBlack nor kWhite, so a picture still in
    // colour or grey gets no count at all. An all-white picture gives 0, which the callers' ">
    // 100" and "> 0" checks treat as having no ink.
    int ink = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const Colour c = b.pixel(x, y);
            if (c == kBlack)
                ++ink;
            else if (c != kWhite)
                return -1;
        }
    return ink;
}

// The mouse enters a background button and clicks it.
void pressBackground(QToolButton* button, int times = 1) {
    // The mouse moves onto the button once, then every click lands without it leaving.
    // backgroundMinusStopsAtZeroAndToBlackHidesTheButtons relies on this to expect a single undo
    // entry for 51 clicks.
    QTest::mouseMove(button);
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
}

// A user's click: the window has been idle before it, so its actions are up to date.
void click(QAbstractButton* button) {
    // Without this idle(), a click that comes straight after a state change could reach a button
    // whose action has not yet been brought up to date.
    idle();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Lists only the plain files of the cropped folder, sorted by name. Tests can then compare against
// names such as "imgmod_001.BMP" and rely on first() and last().
QStringList croppedFiles() {
    return QDir(QString::fromStdString(paths::croppedFolder().string()))
        .entryList(QDir::Files, QDir::Name);
}

// The first exactly black pixel of a picture, scanning columns left to right.
QPoint firstInk(const Bitmap& b) {
    // x is the outer loop and y the inner one. The result is therefore the top-most black pixel of
    // the left-most inked column, not the first in reading order. {-1, -1} means the picture has
    // no black pixel.
    for (int x = 0; x < b.width(); ++x)
        for (int y = 0; y < b.height(); ++y)
            if (b.pixel(x, y) == kBlack)
                return {x, y};
    return {-1, -1};
}

// The user takes the slider's handle, moves it right by pixels in a few moves and lets go.
void dragSlider(QSlider* slider, int pixels) {
    // The option is filled from the slider's current state so that the style can report where the
    // handle is drawn. Pressing at that centre grabs the handle instead of paging along the
    // groove.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QPoint handle =
        slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    // With pixels 40, the moves go to handle +10, +20, +30 and +40 (pixels * moved / 4 in integer
    // steps), and the release is at +40. The page sees a drag in several steps, which
    // everyStepUndoesOnItsOwnASliderRunAsOne expects to become one undo entry.
    for (int moved = 1; moved <= 4; ++moved)
        QTest::mouseMove(slider, handle + QPoint(pixels * moved / 4, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(pixels, 0));
}

} // namespace

class ImagePageTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the sample file, the title its balloon must show, the buttons pressed in
    // order to reach black on white, and how many characters "Crop Chars" must then cut. An empty
    // recipe means the picture is already black on white.
    void samplesFollowTheirBalloonsToACroppedSample_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("balloonTitle");
        QTest::addColumn<QStringList>("recipe");
        QTest::addColumn<int>("letters");
        QTest::newRow("black on white") << "sample_1.bmp"
                                        << "The best sample image" << QStringList{} << 5;
        QTest::newRow("white on dark") << "sample_brown.bmp"
                                       << "Sample #2" << QStringList{"invert", "minus"} << 5;
        QTest::newRow("dark on lighter") << "sample_pink.bmp"
                                         << "Sample #3" << QStringList{"minus", "black"} << 4;
        QTest::newRow("light on lighter")
            << "sample_green.bmp"
            << "Sample #4" << QStringList{"gray",  "minus", "minus", "minus", "minus",
                                          "minus", "minus", "minus", "minus", "black"}
            << 5;
        // "Auto clean" does each recipe's work in one click.
        QTest::newRow("white on dark, auto") << "sample_brown.bmp"
                                             << "Sample #2" << QStringList{"auto"} << 5;
        QTest::newRow("dark on lighter, auto") << "sample_pink.bmp"
                                               << "Sample #3" << QStringList{"auto"} << 4;
        QTest::newRow("light on lighter, auto") << "sample_green.bmp"
                                                << "Sample #4" << QStringList{"auto"} << 5;
    }
    void samplesFollowTheirBalloonsToACroppedSample() {
        QFETCH(QString, file);
        QFETCH(QString, balloonTitle);
        QFETCH(QStringList, recipe);
        QFETCH(int, letters);
        ImagePageRun run;
        ToolColumn& t = run.tools();
        // openSample answers the file dialog with this sample's path and triggers "Sample images".
        // The loaded file name must be the sample's copy in the samples folder.
        run.openSample(file.toLatin1().constData());
        QCOMPARE(QString::fromStdString(run.images().ImageFileName),
                 ImagePageRun::samplePath(file.toLatin1().constData()));
        QVERIFY(run.form().BalloonHint1->isVisible());
        QCOMPARE(run.form().BalloonHint1->title(), balloonTitle);
        const Bitmap opened = LoadImageAsBitmap(run.images().ImageFileName);
        QCOMPARE(run.images().modifiedImage, opened);
        // The first status panel shows width x height and a fixed 24b depth, e.g. "120 x 40 x 24b"
        // for a 120 by 40 picture.
        QCOMPARE(run.form().StatusBar1->panelText(0),
                 QString("%1 x %2 x 24b").arg(opened.width()).arg(opened.height()));
        // Only pictures that need a recipe are checked to start out not black on white.
        // sample_1.bmp skips this check and reaches the ink check unchanged.
        if (!recipe.isEmpty())
            QCOMPARE(inkOfBlackOnWhite(run.images().modifiedImage), -1);

        // Each recipe word maps to a button, and an unknown word is passed over. "minus" goes
        // through pressBackground, so the mouse enters the button first; every other word goes
        // through click.
        for (const QString& step : recipe) {
            if (step == "invert")
                click(t.btninvert);
            else if (step == "gray")
                click(t.btngray);
            else if (step == "black")
                click(t.btntoblack);
            else if (step == "auto")
                click(t.btnautoclean);
            else if (step == "minus")
                pressBackground(t.btnminus);
        }
        const int ink = inkOfBlackOnWhite(run.images().modifiedImage);
        // Any leftover colour makes inkOfBlackOnWhite return -1. The threshold of 100 therefore
        // fails both for a picture not fully reduced and for one with almost no ink.
        QVERIFY2(ink > 100, "the recipe leads to black characters on white");

        // The cut writes one file per character, numbered from imgmod_001.BMP. The list, its count
        // label and the selection of row 0 must all agree with the folder.
        click(t.btnCropchars);
        const QStringList files = croppedFiles();
        QCOMPARE(files.size(), letters);
        QCOMPARE(files.first(), "imgmod_001.BMP");
        CroppedList& list = *run.cropped().thumb;
        QCOMPARE(list.count(), letters);
        QCOMPARE(run.cropped().lbthumbcount->text(), QString::number(letters));
        QCOMPARE(list.selectedRow(), 0);

        // The spy is attached before Next, so the one sampleChosen that leaving the page emits is
        // counted.
        QSignalSpy chosen(&run.form().workspace(), &Workspace::sampleChosen);
        click(run.form().Wizard->NextButton);
        QCOMPARE(run.form().Wizard->activePageIndex(), int(WizardPages::RunPage));
        QCOMPARE(chosen.count(), 1);
        // PickTmr is found on the run page by object name, and it must be running right after the
        // page switch.
        QVERIFY(testing::part<QTimer>(*run.form().runPage(), "PickTmr")->isActive());
        // The leftmost character, cut from the black-on-white picture, fitted to 70 x 70.
        const Bitmap first = LoadImageAsBitmap(list.fileAt(0).string());
        // SampleSource must be the file of row 0, the selected row, exactly as it was written to
        // disk.
        QCOMPARE(run.images().SampleSource, first);
        const Bitmap& sample = run.images().sampleBitmap;
        QVERIFY(sample.width() > 0 && sample.height() > 0);
        QVERIFY(sample.width() <= 70 && sample.height() <= 70);
        QVERIFY(inkOfBlackOnWhite(sample) > 0);
        // A character that already fits in 70 x 70 must be used unchanged. A larger one must come
        // out with at least one side exactly 70.
        if (first.width() <= 70 && first.height() <= 70)
            QCOMPARE(sample, first);
        else
            QVERIFY(sample.width() == 70 || sample.height() == 70);
    }

    void undoAfterSampleImagesBringsBackTheEarlierPicture() {
        ImagePageRun run;
        // This uses "Open" rather than "Sample images". The open leaves one undo entry.
        run.openFile(ImagePageRun::samplePath("sample_1.bmp"));
        const Bitmap first = run.images().modifiedImage;
        QCOMPARE(run.images().ModifiedUndo.size(), std::size_t(1));
        click(run.tools().btninvert);
        // The sample is opened on top of the inverted picture, so the stack then holds the two
        // entries checked below.
        run.openSample("sample_brown.bmp");
        QVERIFY(run.images().modifiedImage != first);
        // kept by Sample images
        QCOMPARE(run.images().ModifiedUndo.size(), std::size_t(2));

        // One undo goes back past both the inversion and the sample, to the picture that Open
        // loaded.
        click(run.tools().btnUndoModified);
        QCOMPARE(run.images().modifiedImage, first);
        idle();
        // Ctrl+Z sent to a tool button reaches the undo action through its shortcut. It takes the
        // last entry, which leaves the picture as first and the stack empty.
        QTest::keyClick(run.tools().btntoblack, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(run.images().modifiedImage, first);
        QVERIFY(run.images().ModifiedUndo.empty());
        idle();
        // With no entry left, the undo action is disabled once the window has idled.
        QVERIFY(!run.form().actions().acUndoModified->isEnabled());

        // A new Open starts the stack again with one entry, and that entry enables undo.
        run.openFile(ImagePageRun::samplePath("sample_green.bmp"));
        // Open starts afresh
        QCOMPARE(run.images().ModifiedUndo.size(), std::size_t(1));
        idle();
        QVERIFY(run.form().actions().acUndoModified->isEnabled());
    }

    // Every step undoes on its own: a slider's drag, or its run of key presses, is one step that
    // undo takes back to the picture just before it, and the steps before it stay undoable.
    void everyStepUndoesOnItsOwnASliderRunAsOne() {
        ImagePageRun run;
        ToolColumn& t = run.tools();
        run.openFile(ImagePageRun::samplePath("sample_brown.bmp"));
        const Bitmap original = run.images().modifiedImage;
        // Auto clean is a step of its own. stepsBefore is counted after it, so the "+ 2" below
        // counts only the two slider steps.
        click(t.btnautoclean);
        const Bitmap cleaned = run.images().modifiedImage;
        const std::size_t stepsBefore = run.images().ModifiedUndo.size();

        // The brightness roll-out is expanded and laid out before the drag, so the slider has a
        // real handle position to press.
        t.roBrightness->setCollapsed(false);
        idle();
        dragSlider(t.tbbrightness, 40);
        QVERIFY(t.tbbrightness->value() > 0);
        // settle() lets the page finish applying the slider before the picture is read. Without
        // it, the comparison could see the picture from before the drag.
        run.page().settle();
        const Bitmap brightened = run.images().modifiedImage;
        QVERIFY(brightened != cleaned);
        // Three PageUp presses in a row on contrast form one run, and so one step.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(t.tbcontrast, Qt::Key_PageUp);
        run.page().settle();
        const Bitmap contrasted = run.images().modifiedImage;
        QVERIFY(contrasted != brightened);
        QCOMPARE(run.images().ModifiedUndo.size(), stepsBefore + 2);

        idle();
        // The first Ctrl+Z takes back only the contrast run, so the brightened picture is shown
        // again.
        QTest::keyClick(t.btntoblack, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(run.images().modifiedImage, brightened);
        // The picture shown is the base again: every colour slider reads 0 from it.
        for (QSlider* slider : t.colourSliders())
            QCOMPARE(slider->value(), 0);
        // The next undo takes back the whole brightness drag and returns to the cleaned picture.
        click(t.btnUndoModified);
        QCOMPARE(run.images().modifiedImage, cleaned);
        // The brightness undone stays undone when another slider moves on and back.
        QTest::keyClick(t.tbcontrast, Qt::Key_PageUp);
        QTest::keyClick(t.tbcontrast, Qt::Key_PageDown);
        run.page().settle();
        QCOMPARE(run.images().modifiedImage, cleaned);

        click(t.btnUndoModified); // the contrast's move and back
        // The second of these two undos takes back auto clean, leaving the picture as first
        // opened.
        click(t.btnUndoModified);
        QCOMPARE(run.images().modifiedImage, original);
        idle();
        QVERIFY(run.form().actions().acUndoModified->isEnabled()); // the entry of "Open"
    }

    void backgroundMinusStopsAtZeroAndToBlackHidesTheButtons() {
        ImagePageRun run;
        ToolColumn& t = run.tools();
        run.openSample("sample_pink.bmp");
        const std::size_t undoBefore = run.images().ModifiedUndo.size();
        // Fifty-one clicks in one visit must bring FWhiteback down to 0. Another click at 0 leaves
        // it at 0.
        pressBackground(t.btnminus, 51);
        // one entry per visit
        QCOMPARE(run.images().ModifiedUndo.size(), undoBefore + 1);
        QCOMPARE(int(run.images().FWhiteback), 0);
        // The tooltips report the background level as a percentage with two decimals.
        QVERIFY(t.btnminus->toolTip().endsWith(": 0.00%"));
        click(t.btnminus);
        QCOMPARE(int(run.images().FWhiteback), 0);
        // One plus from zero must read 1.96%.
        click(t.btnplus);
        QVERIFY(t.btnplus->toolTip().endsWith(": 1.96%"));

        QVERIFY(!t.btnminus->isHidden() && !t.lbbackground->isHidden());
        // To black sets ToBlackApplied and hides the background controls. Undo clears the flag and
        // shows them again, so their visibility follows the flag in both directions.
        click(t.btntoblack);
        QVERIFY(run.images().ToBlackApplied);
        QVERIFY(t.btnminus->isHidden() && t.btnplus->isHidden() && t.lbbackground->isHidden());
        click(t.btnUndoModified);
        QVERIFY(!run.images().ToBlackApplied);
        QVERIFY(!t.btnminus->isHidden() && !t.btnplus->isHidden() && !t.lbbackground->isHidden());
    }

    void grabOnTheDefaultImageIsUndoneAfterTheTimer() {
        ImagePageRun run;
        run.openSample("sample_1.bmp");
        const Bitmap original = run.images().defaultImage;
        PictureView* image1 = testing::part<PictureView>(run.page(), "Image1");
        const QPoint seed = firstInk(original);
        // Brightness is set to 40 and the HSV panel expanded before the grab, so the test can
        // check that the grab resets both.
        run.tools().tbbrightness->setValue(40);
        run.tools().roHSV->setCollapsed(false);

        // The press lands on the picture's first ink pixel. While the button is held, Image1 is
        // disabled and the status reads "Finishing image....". The seed pixel is marked red on the
        // default image, and the pressed letter alone becomes the modified image.
        QTest::mousePress(image1, Qt::LeftButton, {}, seed);
        QVERIFY(!image1->isEnabled());
        QCOMPARE(run.form().StatusBar1->panelText(1), "Finishing image....");
        QCOMPARE(run.images().defaultImage.pixel(seed.x(), seed.y()), kRed);
        const Bitmap letter = run.images().modifiedImage;
        QVERIFY(inkOfBlackOnWhite(letter) > 100);
        // one letter, not the line
        QVERIFY(letter.width() < original.width() / 3);
        // The grab puts the brightness slider back to 0 and collapses the HSV roll-out.
        QCOMPARE(run.tools().tbbrightness->value(), 0);
        QVERIFY(run.tools().roHSV->isCollapsed());

        // The release starts Timerunoimage1. Only when it fires does Image1 come back and the
        // default image return to the original without the red mark, so QTRY_VERIFY waits for it.
        QTest::mouseRelease(image1, Qt::LeftButton, {}, seed);
        QVERIFY(testing::part<QTimer>(run.page(), "Timerunoimage1")->isActive());
        QTRY_VERIFY(image1->isEnabled());
        QCOMPARE(run.images().defaultImage, original);
        QCOMPARE(run.form().StatusBar1->panelText(1), "");
        QCOMPARE(run.images().modifiedImage, letter);

        // On the modified image the control comes back at the release; undo returns the line.
        PictureView* modified = testing::part<PictureView>(run.page(), "ImageModified");
        // The press is on the modified view, five pixels past the letter's right edge. There the
        // modified image becomes empty.
        QTest::mousePress(modified, Qt::LeftButton, {}, {letter.width() + 5, 0});
        // outside the picture: nothing filled
        QVERIFY(run.images().modifiedImage.empty());
        QTest::mouseRelease(modified, Qt::LeftButton, {}, {0, 0});
        // Unlike Image1, ImageModified is enabled again at the release itself, with no timer. Undo
        // then brings back the single letter.
        QVERIFY(modified->isEnabled());
        click(run.tools().btnUndoModified);
        QCOMPARE(run.images().modifiedImage, letter);
    }

    void croppedListDeletesAndChoosesOnDoubleClick() {
        ImagePageRun run;
        run.openSample("sample_1.bmp");
        CroppedPanel& panel = run.cropped();
        idle();
        // "Save cropped" is disabled while the list is empty and enabled once Crop Chars has
        // filled it. Each check follows an idle() so the action is up to date.
        QVERIFY(!run.form().actions().acSaveCropped->isEnabled());
        click(run.tools().btnCropchars);
        idle();
        QVERIFY(run.form().actions().acSaveCropped->isEnabled());

        {
            // The answerer lives only inside this block, so it answers just this confirmation. No
            // keeps all five files and list entries.
            MessageBoxAnswerer no(QMessageBox::No);
            click(panel.btndeleteall);
            QCOMPARE(no.text(), "Would you like to delete all images?");
        }
        QCOMPARE(croppedFiles().size(), 5);
        QCOMPARE(panel.thumb->count(), 5);

        // Deleting row 1 removes imgmod_002.BMP from both disk and list. The remaining files keep
        // their numbers, and the count label drops to 4.
        panel.thumb->selectRow(1);
        click(panel.btndeletechar);
        QCOMPARE(croppedFiles(), (QStringList{"imgmod_001.BMP", "imgmod_003.BMP", "imgmod_004.BMP",
                                              "imgmod_005.BMP"}));
        QCOMPARE(panel.lbthumbcount->text(), "4");
        // Four files: the next number tried is 5, which exists, so the new entry is 6.
        QTest::keyClick(run.tools().btntoblack, Qt::Key_F9);
        QCOMPARE(croppedFiles().last(), "imgmod_006.BMP");

        panel.thumb->selectRow(0);
        idle(); // the list lays its items out
        // The item's rectangle is read only after idle(), so it reflects the laid-out list.
        const QRect first = panel.thumb->visualItemRect(panel.thumb->item(0));
        // As the mouse does it: a click, then the second press that makes it a double click.
        QTest::mouseClick(panel.thumb->viewport(), Qt::LeftButton, {}, first.center());
        // The double click on the first item chooses it as the sample and moves to the Run page,
        // the same as Next does.
        QTest::mouseDClick(panel.thumb->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(run.form().Wizard->activePageIndex(), int(WizardPages::RunPage));
        QCOMPARE(run.images().SampleSource, LoadImageAsBitmap(panel.thumb->fileAt(0).string()));

        {
            // Yes empties the cropped folder but leaves the folder in place, and the count label
            // reads 0.
            MessageBoxAnswerer yes(QMessageBox::Yes);
            click(panel.btndeleteall);
        }
        QVERIFY(croppedFiles().isEmpty());
        QVERIFY(fs::is_directory(paths::croppedFolder()));
        QCOMPARE(panel.lbthumbcount->text(), "0");
    }

    // "Crop Chars" on the picture it has just cut adds nothing and says so. A picture a tool
    // changed, or a cut whose characters were deleted, is cut again; each cut that adds
    // characters selects the first of them.
    void cropCharsCutsAPictureOnceAndSelectsTheFirstNewCharacter() {
        ImagePageRun run;
        ToolColumn& t = run.tools();
        CroppedPanel& panel = run.cropped();
        run.openSample("sample_brown.bmp");
        click(t.btnautoclean);
        click(t.btnCropchars);
        // The first cut after auto clean yields five characters, with the first one selected.
        QCOMPARE(panel.thumb->count(), 5);
        QCOMPARE(panel.thumb->selectedRow(), 0);

        // Row 3 is selected so the test can show that a refused second cut leaves the selection
        // alone.
        panel.thumb->selectRow(3);
        {
            MessageBoxAnswerer ok(QMessageBox::Ok);
            click(t.btnCropchars);
            QCOMPARE(ok.text(), messageString(MessageId::CharactersAlreadyCut));
        }
        QCOMPARE(croppedFiles().size(), 5);
        QCOMPARE(panel.thumb->count(), 5);
        QCOMPARE(panel.thumb->selectedRow(), 3);
        click(t.btntoblack); // leaves a black-on-white picture as it was
        {
            MessageBoxAnswerer ok(QMessageBox::Ok);
            // To black left the picture unchanged, so it still counts as cut, and the same single
            // box appears again.
            click(t.btnCropchars);
            QCOMPARE(ok.count(), 1);
        }
        QCOMPARE(panel.thumb->count(), 5);

        // Deleting imgmod_001 makes the picture cuttable again. Four files remain (002 to 005), so
        // the next number tried is 5, which exists, and the five new files are 006 to 010. The
        // first new one, 006, sits at row 4.
        panel.thumb->selectRow(0);
        click(panel.btndeletechar);
        click(t.btnCropchars); // the deleted character is back, with the others again
        QCOMPARE(croppedFiles().size(), 9);
        QCOMPARE(panel.thumb->selectedRow(), 4);
        QCOMPARE(panel.thumb->fileAt(4).filename().string(), std::string("imgmod_006.BMP"));

        // Antialias changes the picture, so it is cut again. With nine files, 10 is tried and
        // exists, so numbering resumes at 011, and that file is the one selected.
        click(t.btnantialias);
        click(t.btnCropchars);
        QVERIFY(panel.thumb->count() > 9);
        QCOMPARE(panel.thumb->fileAt(panel.thumb->selectedRow()).filename().string(),
                 std::string("imgmod_011.BMP"));
    }

    // A cut that finds no character says so. On a picture that is not yet black on white it
    // offers "Auto clean"; Yes cleans the picture (a step undo takes back) and cuts again.
    void cropCharsThatFindsNothingSaysSoAndOffersToClean_data() {
        // Each row gives the file, the button that answers the box, the message expected, and the
        // characters expected afterwards.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("letters");
        QTest::newRow("white, nothing to clean")
            << "white.bmp" << int(QMessageBox::Ok) << int(MessageId::NoCharacterFound) << 0;
        QTest::newRow("colour, not cleaned") << "sample_pink.bmp" << int(QMessageBox::No)
                                             << int(MessageId::NoCharacterCleanFirst) << 0;
        QTest::newRow("colour, cleaned") << "sample_pink.bmp" << int(QMessageBox::Yes)
                                         << int(MessageId::NoCharacterCleanFirst) << 4;
    }
    void cropCharsThatFindsNothingSaysSoAndOffersToClean() {
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(int, message);
        QFETCH(int, letters);
        ImagePageRun run;
        // The blank 80 x 40 white picture is written on every row, but only the row named
        // "white.bmp" opens it.
        const QString white = QDir::tempPath() + "/white.bmp"; // inside the test's home
        Bitmap blank(80, 40);
        blank.fill(kWhite);
        saveBmp(blank, white.toStdString());
        run.openFile(file == "white.bmp" ? white : ImagePageRun::samplePath(qPrintable(file)));
        const Bitmap opened = run.images().modifiedImage;
        const std::size_t steps = run.images().ModifiedUndo.size();

        // The answerer replies to the next box with the row's button. Exactly one box must appear,
        // and it must carry the row's message.
        MessageBoxAnswerer answerer{QMessageBox::StandardButton(answer)};
        click(run.tools().btnCropchars);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.text(), messageString(MessageId(message)));
        QCOMPARE(run.cropped().thumb->count(), letters);
        QCOMPARE(croppedFiles().size(), letters);
        // On Yes, the picture is cleaned and the cut then finds four characters, with the first
        // selected. Undo brings back the opened picture, so the clean is an undoable step. On any
        // other answer, the picture and the undo stack are untouched.
        if (answer == QMessageBox::Yes) {
            QCOMPARE(inkOfBlackOnWhite(run.images().modifiedImage) > 100, true);
            QCOMPARE(run.cropped().thumb->selectedRow(), 0);
            click(run.tools().btnUndoModified);
            QCOMPARE(run.images().modifiedImage, opened);
        } else {
            QCOMPARE(run.images().modifiedImage, opened);
            QCOMPARE(run.images().ModifiedUndo.size(), steps);
        }
    }

    // Uncut, a picture of one character is the sample as it is.
    void nextWithAnEmptyListTakesAOneCharacterPictureWhole() {
        ImagePageRun run;
        run.openSample("sample_1.bmp");
        // Cropping sample_1 supplies single characters. imgmod_002.BMP is copied out as a
        // one-character picture, then the folder is emptied so that Next finds an empty list.
        click(run.tools().btnCropchars);
        const QString oneCharacter = QDir::tempPath() + "/one.bmp"; // inside the test's home
        QVERIFY(
            fs::copy_file(paths::croppedFolder() / "imgmod_002.BMP", oneCharacter.toStdString()));
        {
            MessageBoxAnswerer yes(QMessageBox::Yes);
            click(run.cropped().btndeleteall);
        }
        run.openFile(oneCharacter);
        const Bitmap whole = run.images().modifiedImage;
        // With the list empty, Next writes the whole picture as imgmod_001.BMP and uses it as the
        // sample, which must fit within 70 x 70.
        click(run.form().Wizard->NextButton);
        QCOMPARE(run.form().Wizard->activePageIndex(), int(WizardPages::RunPage));
        QCOMPARE(croppedFiles(), QStringList{"imgmod_001.BMP"});
        QCOMPARE(LoadImageAsBitmap((paths::croppedFolder() / "imgmod_001.BMP").string()), whole);
        const Bitmap& sample = run.images().sampleBitmap;
        QVERIFY(sample.width() > 0 && sample.width() <= 70 && sample.height() <= 70);
    }

    // A word, or a picture with no black ink, is never shrunk whole into the sample box: a
    // search of it matched no font and said nothing. Next says what to do and stays.
    void nextWithAnEmptyListRefusesAPictureOfSeveralOrNoCharacters() {
        // Each pass builds its own run with its own folders, so nothing written by the first pass
        // is seen by the second. Pink goes through minus and to black, while green is left as
        // opened.
        for (const char* sample : {"sample_pink.bmp", "sample_green.bmp"}) {
            ImagePageRun run;
            run.openSample(sample);
            if (std::string(sample) == "sample_pink.bmp") {
                pressBackground(run.tools().btnminus);
                click(run.tools().btntoblack);
            }
            // Next is refused: one box with NoCharacterToSearch, the wizard stays on the image
            // load page, and the cropped folder stays empty.
            MessageBoxAnswerer ok(QMessageBox::Ok);
            click(run.form().Wizard->NextButton);
            QCOMPARE(ok.text(), messageString(MessageId::NoCharacterToSearch));
            QCOMPARE(run.form().Wizard->activePageIndex(), int(WizardPages::ImageLoadPage));
            QVERIFY(croppedFiles().isEmpty());
        }
    }

    void aFileThatCannotBeReadLeavesThePictureAsItWas() {
        ImagePageRun run;
        run.openSample("sample_1.bmp");
        const Bitmap before = run.images().modifiedImage;
        const QString broken = QDir::tempPath() + "/broken.png";
        // The file holds plain text under a .png name, so loading it fails.
        std::ofstream(broken.toStdString()) << "not a picture";
        MessageBoxAnswerer ok(QMessageBox::Ok);
        run.openFile(broken);
        // The error box names the file, while the picture, the default image and the file name
        // stay as they were.
        QVERIFY(ok.text().contains("broken.png"));
        QCOMPARE(run.images().modifiedImage, before);
        QCOMPARE(run.images().defaultImage, before);
        QCOMPARE(QString::fromStdString(run.images().ImageFileName),
                 ImagePageRun::samplePath("sample_1.bmp"));
    }

    void slidersAndRollOutPanels() {
        ImagePageRun run;
        ToolColumn& t = run.tools();
        run.openSample("sample_green.bmp");
        const Bitmap opened = run.images().defaultImage;

        t.roZoom->setCollapsed(false);
        t.roRange->setCollapsed(false);
        // The test expects that expanding roRange leaves roZoom collapsed again, after roZoom was
        // expanded first.
        QVERIFY(t.roZoom->isCollapsed());
        // A light value of 130 must read as ±30% in the range label.
        t.trlight->setValue(130);
        QCOMPARE(t.lbrange->text(), QString::fromUtf8("Color range ±30%"));
        t.sbzoom->setValue(7);
        QCOMPARE(t.lbzoom->text(), "X7");

        // Colour sliders coalesce but never compound: moving back restores the greys.
        click(t.btngray);
        // This grey picture is the baseline that the colour sliders must return to exactly.
        const Bitmap grey = run.images().modifiedImage;
        t.tbhue->setValue(10);
        t.tbbrightness->setValue(60);
        QCOMPARE(t.lbbrightness->text(), "Brightness  60");
        run.page().settle();
        QVERIFY(run.images().modifiedImage != grey);
        // Setting both sliders back to 0 must give back the grey picture itself. This shows the
        // sliders work from the base picture, not from their last result. QTRY_COMPARE allows for
        // the change landing later.
        t.tbbrightness->setValue(0);
        t.tbhue->setValue(0);
        QTRY_COMPARE(run.images().modifiedImage, grey);

        // After turning 90 degrees and halving, the width is half the opened height rounded up.
        // For example, a height of 41 gives (41 + 1) / 2 = 21.
        t.trrotate->setValue(90);
        t.trresize->setValue(50);
        run.page().settle();
        QCOMPARE(run.images().defaultImage.width(), (opened.height() + 1) / 2);
        QCOMPARE(run.form().StatusBar1->panelText(0), QString("%1 x %2 x 24b")
                                                          .arg(run.images().defaultImage.width())
                                                          .arg(run.images().defaultImage.height()));
        // Restore puts resize back to 100 and rotation to "0 °", and sets both the default image
        // and ModifiedBase to the opened picture. Apply then copies it to the modified image.
        click(t.btnRestoreImage1);
        QCOMPARE(t.trresize->value(), 100);
        QCOMPARE(t.lbrot->text(), QString::fromUtf8("0 °"));
        QCOMPARE(run.images().defaultImage, opened);
        QCOMPARE(run.images().ModifiedBase, opened);
        click(t.btnapply);
        QCOMPARE(run.images().modifiedImage, opened);
    }

    void magnifierShowsThePixelUnderTheCursor() {
        ImagePageRun run;
        run.openSample("sample_brown.bmp");
        PictureView* image1 = testing::part<PictureView>(run.page(), "Image1");
        Magnifier& magnifier = *testing::part<Magnifier>(run.page());
        const QPoint spot(10, 10);
        // A right press shows the magnifier and starts its timer. The magnifier is placed so it
        // does not cover the pressed spot, which is checked in the form's coordinates.
        QTest::mousePress(image1, Qt::RightButton, {}, spot);
        QVERIFY(magnifier.isVisible());
        QVERIFY(magnifier.timerzoom->isActive());
        QVERIFY(
            !magnifier.geometry().contains(run.form().mapFromGlobal(image1->mapToGlobal(spot))));

        // The cursor is put on the spot and tick() is called directly instead of waiting for the
        // timer. MemPix must be the default image's colour under the cursor, and Image2 must get a
        // pixmap.
        QCursor::setPos(image1->mapToGlobal(spot));
        magnifier.tick();
        const Colour expected = run.images().defaultImage.pixel(spot.x(), spot.y());
        QCOMPARE(magnifier.MemPix, QColor(redOf(expected), greenOf(expected), blueOf(expected)));
        QVERIFY(!magnifier.Image2->pixmap().isNull());

        // The release hides the magnifier and stops its timer.
        QTest::mouseRelease(image1, Qt::RightButton, {}, spot);
        QVERIFY(!magnifier.isVisible());
        QVERIFY(!magnifier.timerzoom->isActive());
    }
};

QTEST_MAIN(ImagePageTest)
#include "ImagePageTest.moc"
