/*
 * Builds the task links: two hover links side by side, then a framed bar holding a header link and
 * two item links that start hidden. Each link is a HoverLabel that swaps between a grey plain look
 * and a blue hover look, and each gets a fixed object name. The constructor only creates and lays
 * out the widgets; no clicks are connected here, and the public pointers are how others reach the
 * links.
 */
#include "gui/matching/RunTaskLinks.h"

#include "gui/widgets/HoverLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

const HoverLabel::Look kLinkPlain{kLinkGrey, true, false};
const HoverLabel::Look kLinkHover{QColor(53, 124, 255), true, true};

// Every link starts in the plain look, and the object name lets it be found by name.
HoverLabel* link(const char* name, const QString& caption, QWidget* parent) {
    auto* label = new HoverLabel(caption, kLinkPlain, kLinkHover, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

RunTaskLinks::RunTaskLinks(QWidget* parent) : QWidget(parent) {
    lbviewall = link("lbviewall", "View filtered fonts", this);
    lbsavetofile = link("lbsavetofile", "Save filtered fonts", this);

    auto* bar = new QFrame(this);
    bar->setObjectName("xppreview");
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setToolTip("View font in default font viewer and Copy filtered fonts to selected folder");
    xppreview = bar;
    // The header and items are parented to the bar, not to this widget, so they move and hide with
    // it.
    xppreviewHeader = link("xppreviewHeader", "Preview", bar);
    copyFontsItem = link("xppreviewItem0", "Copy selected font(s)", bar);
    copyFontsItem->setToolTip("Copy selected font(s) to specified folder");
    // A hidden widget takes no room in the bar's layout, so only the header shows until something
    // shows an item.
    copyFontsItem->hide();
    viewFontItem = link("xppreviewItem1", "View font", bar);
    viewFontItem->setToolTip("View font in default font viewer");
    viewFontItem->hide();
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(6, 3, 6, 3);
    barLayout->addWidget(xppreviewHeader);
    barLayout->addWidget(copyFontsItem);
    barLayout->addWidget(viewFontItem);

    auto* labels = new QHBoxLayout;
    labels->addWidget(lbviewall);
    // The stretch pushes the two links to opposite ends of the row.
    labels->addStretch();
    labels->addWidget(lbsavetofile);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(labels);
    layout->addWidget(xppreview);
}

} // namespace glyphscope
