#pragma once

#include "gui/capture/CaptureOverlay.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace glyphscope::capture {

// The "Position Mouse" prompt shown over a desktop capture with the cursor: it tells the user
// to place the mouse and click; Escape or a character key hides it.
class TfrmPosition : public QWidget {
    Q_OBJECT
public:
    TfrmPosition();
    QLabel* Label1;
    QLabel* Label2;
    int TMx = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The desktop overlay: the still picture of monitor M while the user places the mouse; any
// button's release closes the prompt and, half a second later, the overlay.
class TCaptureDesktopForm : public CaptureOverlay {
    Q_OBJECT
public:
    TCaptureDesktopForm(int M, const Rect& monitor, const Bitmap& frozen, TfrmPosition* prompt);
    const int M;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<TfrmPosition> prompt_;
};

} // namespace glyphscope::capture
