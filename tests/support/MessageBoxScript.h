#pragma once

// Answers the modal message boxes a window shows, in order, and keeps their texts: the test
// says which button each box gets. A box beyond the script gets its first button, so a test
// that meets an unexpected box fails on the texts instead of hanging.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace glyphscope::testing {

class MessageBoxScript {
public:
    explicit MessageBoxScript(std::vector<QMessageBox::StandardButton> answers)
        : answers_(std::move(answers)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    const QStringList& texts() const { return texts_; }
    // Runs look with each box's text while the box is up, before it is answered.
    void whileShown(std::function<void(const QString& text)> look) { look_ = std::move(look); }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool() || !box->isVisible())
            return;
        box->setProperty("answered", true);
        texts_.push_back(box->text());
        if (look_)
            look_(box->text());
        QAbstractButton* button =
            next_ < answers_.size() ? box->button(answers_[next_++]) : box->buttons().value(0);
        if (!button)
            button = box->buttons().value(0);
        button->click();
    }

    std::vector<QMessageBox::StandardButton> answers_;
    std::function<void(const QString&)> look_;
    std::size_t next_ = 0;
    QTimer timer_;
    QStringList texts_;
};

} // namespace glyphscope::testing
