#pragma once

#include "engine/capture/CaptureGeometry.h"
#include "engine/imaging/Bitmap.h"

#include <QDialog>
#include <QImage>

class QLabel;

namespace glyphscope::capture {

// What every selection overlay shares: a borderless window on top of everything that covers
// one monitor and shows the still picture of the screen taken when it was created, the small
// position and size readout, and the conversion of mouse positions into the picture's pixels
// (device pixels from the monitor's corner, also on scaled screens). It closes with OK once
// the user's mouse actions give a picture; closed in any other way it is a cancelled capture.
class CaptureOverlay : public QDialog {
    Q_OBJECT
public:
    // area: the monitor covered, in device pixels of the virtual desktop; frozen: its pixels.
    CaptureOverlay(const Rect& area, const Bitmap& frozen);
    ~CaptureOverlay() override;

    bool ShowHint = true;

    // Shows the overlay modally until it closes; true when it closed with OK.
    bool runModal();

    const Rect& area() const { return area_; }
    const Bitmap& frozen() const { return fBmp; }
    // The readout's text as last shown ("" when none was).
    QString hintText() const;
    bool hintVisible() const;

protected:
    // A mouse position on the overlay in the picture's pixels.
    Point toPicture(const QPointF& local) const;
    // A picture position as a window position on the overlay.
    QPoint toLocal(Point picture) const;
    // A picture rectangle as the window rectangle that covers it, and as the largest window
    // rectangle inside it.
    QRect toLocalRect(const Rect& picture) const;
    QRect toLocalInnerRect(const Rect& picture) const;
    void showHint(const QString& text, const QPoint& globalPosition);
    void hideHint();
    void closeWithOk() { accept(); }

    void paintEvent(QPaintEvent* event) override;
    // The frozen picture, drawn under whatever the overlay draws on it.
    QImage picture_;
    Bitmap fBmp;

private:
    Rect area_;
    double scale_;
    QLabel* hint_;
};

} // namespace glyphscope::capture
