/*
 * Answers one modal message box for a test: a 10 ms timer polls the active modal widget, and the
 * first QMessageBox it finds has its text kept, its count raised and the chosen button clicked.
 * Create it before the call that opens the box.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace glyphscope::testing {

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
            // Stopping before the click leaves any later box unanswered, so count() stays at one.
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
