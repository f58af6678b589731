/*
 * Builds the "Sample" group: a vertical splitter with the match list on top and, below it, a pane
 * holding a row of controls over the sample preview. The text field is kept in step with the
 * workspace's sample text in both directions. The slider and toggles are only created and placed;
 * nothing here feeds their values into the preview's look.
 */
#include "gui/matching/SampleTextGroup.h"

#include "gui/matching/MatchListView.h"
#include "gui/matching/SamplePreview.h"
#include "gui/workspace/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

// A checkable button stays down after a click until clicked again, which makes it a toggle.
QToolButton* styleToggle(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    return button;
}

} // namespace

SampleTextGroup::SampleTextGroup(Workspace& workspace, QAction* viewFont, TextRenderer& previewText,
                                 QWidget* parent)
    : QGroupBox("Sample", parent) {
    setObjectName("gbsampletext");
    ListView = new MatchListView(workspace, this);
    edsample = new QLineEdit(workspace.sampleText(), this);
    edsample->setObjectName("edsample");
    // Edits go to the workspace as they are typed, and the workspace's changes come back through
    // the next connection.
    connect(edsample, &QLineEdit::textChanged, &workspace, &Workspace::setSampleText);
    connect(&workspace, &Workspace::sampleTextChanged, edsample, [this](const QString& text) {
        // Without this comparison, setText would fire textChanged, send the same text to the
        // workspace again and could loop; it also leaves the cursor alone when the text already
        // matches.
        if (edsample->text() != text)
            edsample->setText(text);
    });

    tracksample = new QSlider(Qt::Horizontal, this);
    tracksample->setObjectName("tracksample");
    // The slider starts at 40 points, the same size a SampleLook starts with.
    tracksample->setRange(kSizeMin, kSizeMax);
    tracksample->setValue(kSizeStart);
    tracksample->setToolTip("Sample preview font size");
    btnbold = styleToggle("btnbold", "B", this);
    // Each style toggle shows its caption in its own style, "B" bold and "I" italic.
    QFont bold = btnbold->font();
    bold.setBold(true);
    btnbold->setFont(bold);
    btnitalic = styleToggle("btnitalic", "I", this);
    QFont italic = btnitalic->font();
    italic.setItalic(true);
    btnitalic->setFont(italic);
    btnviewfont = new QToolButton(this);
    btnviewfont->setObjectName("btnviewfont");
    // The button takes the action's text and enabled state and triggers the action when clicked.
    btnviewfont->setDefaultAction(viewFont);
    btnviewfont->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PaintBox2 = new SamplePreview(previewText, this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Text", this));
    // Spare width goes two parts to the text field and one to the slider.
    controls->addWidget(edsample, 2);
    controls->addWidget(new QLabel("Size", this));
    controls->addWidget(tracksample, 1);
    controls->addWidget(btnbold);
    controls->addWidget(btnitalic);
    controls->addWidget(btnviewfont);

    auto* previewPane = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addLayout(controls);
    // The preview takes all spare height of the pane below the controls.
    previewLayout->addWidget(PaintBox2, 1);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(ListView);
    split->addWidget(previewPane);
    // Spare height is shared 3:2, so 500 extra pixels give 300 to the list and 200 to the preview.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // Neither pane can be dragged down to nothing.
    split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
}

} // namespace glyphscope
