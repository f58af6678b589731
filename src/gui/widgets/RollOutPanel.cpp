/*
 * A caption tool button toggles a hidden body widget. setCollapsed keeps the button's checked
 * state, its arrow and the body's visibility in step, and it also closes the other panels of the
 * same window.
 */
#include "gui/widgets/RollOutPanel.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace glyphscope {

RollOutPanel::RollOutPanel(const QString& caption, const QString& hint, QWidget* parent)
    : QWidget(parent) {
    setToolTip(hint);
    header_ = new QToolButton(this);
    header_->setText(caption);
    header_->setCheckable(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::RightArrow);
    header_->setAutoRaise(true);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    body_ = new QWidget(this);
    contentLayout_ = new QVBoxLayout(body_);
    contentLayout_->setContentsMargins(8, 0, 2, 4);
    contentLayout_->setSpacing(2);
    body_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(body_);

    connect(header_, &QToolButton::toggled, this, [this](bool open) { setCollapsed(!open); });
}

bool RollOutPanel::isCollapsed() const {
    // isHidden reflects the panel's own state even while the window is not shown.
    return body_->isHidden();
}

void RollOutPanel::setCollapsed(bool collapsed) {
    // Opening searches every RollOutPanel under the top-level window, this one excepted, and
    // closes it; those closing calls do not search again.
    if (!collapsed)
        for (RollOutPanel* other : window()->findChildren<RollOutPanel*>())
            if (other != this)
                other->setCollapsed(true);
    // Signals are blocked so setChecked does not fire toggled and re-enter setCollapsed through
    // the header's connection.
    header_->blockSignals(true);
    header_->setChecked(!collapsed);
    header_->blockSignals(false);
    header_->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    body_->setHidden(collapsed);
}

void RollOutPanel::collapseAll(QWidget* widget) {
    for (RollOutPanel* panel : widget->window()->findChildren<RollOutPanel*>())
        panel->setCollapsed(true);
}

} // namespace glyphscope
