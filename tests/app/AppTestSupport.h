#pragma once

// Helpers shared by the desktop program's tests: a private home for the per-user folders and
// an answerer for the modal message boxes the windows show.

#include "app/ApplicationWindows.h"
#include "app/ImageForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

namespace glyphscope::testing {

// Points the data, config and temporary folders (XDG_DATA_HOME, XDG_CONFIG_HOME, TMPDIR) at a
// fresh temporary folder for as long as it lives, so a test never touches the user's files.
class TempHome {
public:
    TempHome() {
        for (const char* name : kVariables)
            saved_.push_back(qgetenv(name));
        qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
        qputenv("TMPDIR", (dir_.path() + "/tmp").toUtf8());
        QDir().mkpath(dir_.path() + "/tmp");
    }
    ~TempHome() {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            qputenv(kVariables[i], saved_[i]);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"};
    QTemporaryDir dir_;
    std::vector<QByteArray> saved_;
};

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
