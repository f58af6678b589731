#pragma once

// A run of the desktop program for the image page's tests: private per-user, config and
// temporary folders, the shipped sample pictures in the samples folder (as the run command
// puts them there), the windows created in order and the main window shown on the image page.

#include "app/AppTestSupport.h"
#include "app/ApplicationWindows.h"
#include "app/ImageForm.h"
#include "app/WizardPages.h"
#include "gui/imaging/CroppedList.h"
#include "gui/imaging/CroppedPanel.h"
#include "gui/imaging/ImageFileCommands.h"
#include "gui/imaging/ImagePage.h"
#include "gui/imaging/ToolColumn.h"
#include "gui/widgets/PictureView.h"
#include "gui/workspace/Workspace.h"
#include "platform/Paths.h"
#include "support/Idle.h"
#include "support/PageParts.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

namespace glyphscope::testing {

// Waits for the next modal file dialog and accepts it with path, or cancels it when path is
// empty.
class FileDialogAnswerer {
public:
    explicit FileDialogAnswerer(QString path) : path_(std::move(path)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Any visible file dialog: another modal window on top must not hide it from us.
            QFileDialog* dialog = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* candidate = qobject_cast<QFileDialog*>(window);
                    candidate && candidate->isVisible())
                    dialog = candidate;
            if (!dialog)
                return;
            timer_.stop();
            title_ = dialog->windowTitle();
            if (path_.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed into the file name box: the dialog's list of the folder fills in later.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path_);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted); // hidden in QFileDialog
        });
        timer_.start();
    }
    QString title() const { return title_; }

private:
    QString path_;
    QString title_;
    QTimer timer_;
};

class ImagePageRun {
public:
    ImagePageRun() {
        const std::filesystem::path samples = paths::samplesFolder();
        std::filesystem::create_directories(samples);
        for (const char* name :
             {"sample_1.bmp", "sample_brown.bmp", "sample_pink.bmp", "sample_green.bmp"})
            std::filesystem::copy_file(std::filesystem::path(GLYPHSCOPE_SAMPLES) / name,
                                       samples / name);
        // The mouse rests outside the window, so no control under it is entered as it appears.
        QCursor::setPos(0, 0);
        windows_ = std::make_unique<ApplicationWindows>();
        form().show();
        form().Wizard->setActivePage(WizardPages::ImageLoadPage);
        if (!QTest::qWaitForWindowExposed(&form()))
            qWarning("the main window was not exposed");
    }

    TImageForm& form() const { return windows_->ImageForm(); }
    ApplicationWindows& windows() const { return *windows_; }
    ImagePage& page() const { return *form().ImageLoad->findChild<ImagePage*>(); }
    ToolColumn& tools() const { return *testing::part<ToolColumn>(page()); }
    CroppedPanel& cropped() const { return *testing::part<CroppedPanel>(page()); }
    const ImageModel& images() const { return form().workspace().images(); }

    static QString samplePath(const char* name) {
        return QString::fromStdString((paths::samplesFolder() / name).string());
    }

    // "Sample images" with the given sample picked in its dialog.
    void openSample(const char* name) const {
        FileDialogAnswerer answer(samplePath(name));
        form().actions().Sampleimages1->trigger();
    }
    // "Open" with the given file picked.
    void openFile(const QString& path) const {
        FileDialogAnswerer answer(path);
        form().actions().Open1->trigger();
    }

private:
    TempHome folders_;
    std::unique_ptr<ApplicationWindows> windows_;
};

} // namespace glyphscope::testing
