#pragma once

#include "gui/capture/CaptureOverlay.h"

namespace glyphscope::capture {

// The object overlay: the still picture of monitor M with the pointing hand; any button's
// release closes it, and the component cuts the window under the mouse out of the picture.
class TCaptureObjectForm : public CaptureOverlay {
    Q_OBJECT
public:
    TCaptureObjectForm(int M, const Rect& monitor, const Bitmap& frozen);
    ~TCaptureObjectForm() override;
    const int M;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace glyphscope::capture
