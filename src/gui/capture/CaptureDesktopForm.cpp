/*
 * Holds the prompt shown while the user places the mouse for a desktop capture, and the overlay
 * that ends that capture. Releasing a mouse button deletes the prompt, waits half a second while
 * user input is held back, and then accepts the overlay.
 */
#include "gui/capture/CaptureDesktopForm.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace glyphscope::capture {

TfrmPosition::TfrmPosition()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      Label1(new QLabel(this)), Label2(new QLabel(this)) {
    setWindowTitle("Position Mouse");
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setText("Position the mouse cursor then click the left mouse button to capture an "
                    "image of the the desktop and the cursor.");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    setFixedSize(301, 48);
}

void TfrmPosition::showEvent(QShowEvent* event) {
    TMx = 0;
    QWidget::showEvent(event);
}

void TfrmPosition::keyPressEvent(QKeyEvent* event) {
    // Escape and any key that produces text both hide the prompt. Other keys, such as arrows or
    // modifiers, go to the default handling.
    if (event->key() == Qt::Key_Escape || !event->text().isEmpty())
        hide();
    else
        QWidget::keyPressEvent(event);
}

TCaptureDesktopForm::TCaptureDesktopForm(int M, const Rect& monitor, const Bitmap& frozen,
                                         TfrmPosition* prompt)
    : CaptureOverlay(monitor, frozen), M(M), prompt_(prompt) {}

void TCaptureDesktopForm::mouseReleaseEvent(QMouseEvent*) {
    // The QPointer is null if the prompt is already gone, and deleting null does nothing. The
    // local loop keeps processing events during the pause but ignores clicks and keys.
    delete prompt_.data();
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    closeWithOk();
}

} // namespace glyphscope::capture
