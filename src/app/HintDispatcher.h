#pragma once

#include "gui/widgets/BalloonHint.h"

#include <QObject>
#include <QPointer>

namespace glyphscope {

// The application's hints. Whenever the application is idle after the mouse entered or left
// a widget (or a hint changed), the hint under the mouse (the widget's tool tip, else its nearest
// parent's) is announced by hintChanged() when it differs from the last one; the main window shows
// it in its status bar. When the tool-tip delay has passed over a widget with a hint, the hint is
// shown in a balloon titled "Glyphscope" instead of a plain tool tip.
class HintDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kBalloonTimeoutMs = 5000;

    explicit HintDispatcher(QObject* parent = nullptr);
    ~HintDispatcher() override;

    // Off: plain tool tips, and any hint balloon is hidden (the screen capture needs this).
    void setBalloonHints(bool on);
    bool balloonHints() const { return balloonHints_; }

    QString currentHint() const { return hint_; }
    BalloonHint& balloon() { return balloon_; }

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resolveHint();

    BalloonHint balloon_;
    QPointer<QWidget> balloonOwner_;
    QPointer<QWidget> underMouse_;
    QString hint_;
    bool dirty_ = true;
    bool balloonHints_ = true;
};

// A widget's hint: its tool tip, else the nearest parent's within the same window.
QString hintOf(const QWidget* widget);

} // namespace glyphscope
