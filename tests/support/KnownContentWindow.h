#pragma once

// A borderless window that shows a picture of known pixels at a known place of the screen,
// for tests that read the screen back (run under xvfb-run, where no window manager moves it).

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace glyphscope::testing {

// Every pixel different from its neighbours: a test that reads a shifted, scaled or mirrored
// area fails.
inline QImage knownPattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 5 + x * 3) & 0xFF, (x ^ y) & 0xFF));
    return image;
}

class KnownContentWindow : public QWidget {
public:
    KnownContentWindow(const QImage& picture, QPoint at)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint),
          picture_(picture) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(at, picture.size()));
    }

    // Shows the window and waits until the X server has it on the screen.
    bool showOnScreen() {
        show();
        if (!QTest::qWaitForWindowExposed(this))
            return false;
        QTest::qWait(50);
        return true;
    }

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

} // namespace glyphscope::testing
