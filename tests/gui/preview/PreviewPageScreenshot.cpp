// The preview page in the real program on a real X server (run under xvfb-run): "System fonts"
// lists a fonts folder of Debian's fonts in four columns, two rows selected, the pane beside
// them showing a line of lettering. Saves the window as a screenshot where
// GLYPHSCOPE_SCREENSHOT says.

#include "app/AppTestSupport.h"
#include "app/HintDispatcher.h"
#include "engine/preview/PreviewRowHeights.h"
#include "gui/preview/PicturePane.h"
#include "gui/preview/PreviewFontList.h"
#include "gui/preview/PreviewPage.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/BitmapPicture.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/Workspace.h"
#include "platform/TextRenderer.h"
#include "support/PageParts.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <filesystem>

using namespace glyphscope;
using namespace glyphscope::testing;
namespace fs = std::filesystem;

class PreviewPageScreenshot : public QObject {
    Q_OBJECT

private slots:
    void fourColumnsOnTheScreen() {
        // The grab further down reads from the screen's root window (id 0), which holds this
        // window's pixels only on a real X display, so any other platform stops here.
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run under xvfb-run");
        TempHome home;
        const fs::path fonts = fs::path(home.path().toStdString()) / "fonts";
        // The opentype subfolder must exist before the copies below, since copy_file does not
        // create missing parent folders.
        fs::create_directories(fonts / "opentype");
        // TrueType files from both folders land flat in one folder; a name found in both would
        // make copy_file throw, because its default options refuse an existing target.
        for (const char* folder :
             {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::copy_file(entry.path(), fonts / entry.path().filename());
        // Only the .otf files go in, and one level down, under opentype.
        for (const auto& entry : fs::directory_iterator("/usr/share/fonts/opentype/urw-base35"))
            if (entry.path().extension() == ".otf")
                fs::copy_file(entry.path(), fonts / "opentype" / entry.path().filename());
        // Set before the windows below are made, so they see this copied folder and not the system
        // one.
        qputenv("GLYPHSCOPE_FONTS_DIR", fonts.string().c_str());

        ProgramWindows program;
        TImageForm& form = program.form();
        form.resize(1100, 720);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        PreviewPage& page = *form.previewPage();
        // The sample text is set before the listing starts, so the cells draw it.
        form.workspace().setSampleText("Rag Font 123");
        form.actions().Windowsfonts1->trigger();
        // The listing fills in over time, so QTRY keeps polling until more than 40 rows have
        // arrived.
        QTRY_VERIFY(testing::part<PreviewFontList>(page)->rowCount() > 40);
        testing::part<QToolButton>(page, "col4")->click();
        // Row 5 is selected and row 6 is made current with Select too, which gives the two
        // selected rows.
        testing::part<PreviewFontList>(page)->selectionModel()->select(
            testing::part<PreviewFontList>(page)->rows().index(5, 0), QItemSelectionModel::Select);
        testing::part<PreviewFontList>(page)->selectionModel()->setCurrentIndex(
            testing::part<PreviewFontList>(page)->rows().index(6, 0), QItemSelectionModel::Select);
        page.fontboxClick();

        FontRegistry registry;
        TextRenderer text(registry);
        const LogicalFont font{"Liberation Serif", pixelHeightForPoints(30), false, false};
        const std::u32string lettering = U"Rag Font";
        const TextExtent extent = text.extent(font, lettering);
        // The bitmap leaves an 8-pixel margin on every side: an extent of 200 by 40 gives 216 by
        // 56, with the text drawn at (8, 8).
        Bitmap picture(extent.width + 16, extent.height + 16);
        text.draw(picture.view(), 8, 8, font, lettering);
        testing::part<PicturePane>(page)->setPicture(bitmapPicture(picture));

        // The cursor is parked 40 pixels beyond the window's corner, so no hover hint is raised
        // over the picture.
        QCursor::setPos(form.frameGeometry().bottomRight() + QPoint(40, 40));
        form.hints->balloon().hideBalloon();
        form.BalloonHint1->hideBalloon();
        QTest::qWait(300);
        const QRect cell = testing::part<PreviewFontList>(page)->visualRect(
            testing::part<PreviewFontList>(page)->rows().index(0, 0));
        QCOMPARE(cell.height(), fixedRowHeight(25));
        const QRect fourth = testing::part<PreviewFontList>(page)->visualRect(
            testing::part<PreviewFontList>(page)->rows().index(3, 0));
        QCOMPARE(fourth.top(), cell.top()); // the four columns across the first line
        // The fourth cell starting three widths in means the cells sit side by side from x 0 with
        // no gaps.
        QCOMPARE(fourth.left(), 3 * cell.width());

        // The grab takes root-window coordinates, so the form's origin is mapped to global ones.
        const QRect window(form.mapToGlobal(QPoint(0, 0)), form.size());
        const QImage shot =
            QGuiApplication::primaryScreen()
                ->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        // The cells show their samples: the list holds plenty of ink.
        const QRect list(
            testing::part<PreviewFontList>(page)->viewport()->mapTo(&form, QPoint(0, 0)),
            testing::part<PreviewFontList>(page)->viewport()->size());
        // The list rect is in form coordinates, which match the shot's, since the shot starts at
        // the form's origin; pixels with gray below 64 count as ink.
        int ink = 0;
        for (int y = list.top(); y <= list.bottom(); ++y)
            for (int x = list.left(); x <= list.right(); ++x)
                ink += qGray(shot.pixel(x, y)) < 64;
        QVERIFY2(ink > 5000, qPrintable(QString::number(ink)));
        // The shot is saved only when the variable names a path.
        if (const QString path = qEnvironmentVariable("GLYPHSCOPE_SCREENSHOT"); !path.isEmpty())
            QVERIFY(shot.save(path));
    }
};

QTEST_MAIN(PreviewPageScreenshot)
#include "PreviewPageScreenshot.moc"
