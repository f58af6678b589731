#pragma once

// Helpers shared by the desktop program's tests: a private home for the per-user folders and
// an answerer for the modal message boxes the windows show.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace glyphscope::testing {

// Points the data and config folders (XDG_DATA_HOME, XDG_CONFIG_HOME) at a fresh temporary
// folder for as long as it lives.
class TempHome {
public:
    TempHome() {
        qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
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
