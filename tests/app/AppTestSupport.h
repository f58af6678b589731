#pragma once

// Helpers shared by the desktop program's tests: a private home for the per-user folders and
// an answerer for the modal message boxes the windows show.

#include "app/ApplicationWindows.h"
#include "app/ImageForm.h"
#include "support/TempHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <memory>
#include <vector>

namespace glyphscope::testing {

// One run of the program: its windows created in order, as main() creates them.
class ProgramWindows {
public:
    TImageForm& form() const { return windows_.ImageForm(); }
    TGSSettings& settings() const { return windows_.GSSettings(); }

    // Closes the main window as the user does; true when the close was allowed. Then stores
    // what the program stores at exit.
    bool close() {
        QSignalSpy closed(&form(), &TImageForm::closed);
        form().close();
        if (closed.isEmpty())
            return false;
        windows_.storeAtExit();
        return true;
    }

private:
    ApplicationWindows windows_;
};

// Waits for the next modal message box, notes its text and presses button on it.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text_ = box->text();
            ++count_;
            timer_.stop();
            box->button(button_)->click();
        });
        timer_.start();
    }
    QString text() const { return text_; }
    int count() const { return count_; }

private:
    QMessageBox::StandardButton button_;
    QTimer timer_;
    QString text_;
    int count_ = 0;
};

} // namespace glyphscope::testing
