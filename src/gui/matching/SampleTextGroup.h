#pragma once

#include <QGroupBox>

class QAction;
class QLineEdit;
class QSlider;
class QToolButton;

namespace glyphscope {

class MatchListView;
class SamplePreview;
class TextRenderer;
class Workspace;

// `gbsampletext`: the match list over the sample preview and its controls: the sample text
// (`edsample`, the workspace's sample text), the size slider `tracksample` (10..200 points, 40),
// the style toggles `btnbold` and `btnitalic`, and the button of the font viewer action.
class SampleTextGroup : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kSizeMin = 10;
    static constexpr int kSizeMax = 200;
    static constexpr int kSizeStart = 40;

    SampleTextGroup(Workspace& workspace, QAction* viewFont, TextRenderer& previewText,
                    QWidget* parent = nullptr);

    MatchListView* ListView;
    QLineEdit* edsample;
    QSlider* tracksample;
    QToolButton* btnbold;
    QToolButton* btnitalic;
    QToolButton* btnviewfont;
    SamplePreview* PaintBox2;
};

} // namespace glyphscope
