/*
 * Shows one page at a time in a stacked widget, over a fixed-height bar that holds the Back, Next
 * and Finish buttons and a left-hand layout for other widgets. The stack's currentChanged signal
 * drives the bar: for each new index it first sets which buttons are visible, then re-emits the
 * index as activePageChanged. As a result, anyone listening already sees the matching buttons.
 * addPage also resets the buttons itself, so the bar matches the current page even when an added
 * page does not change it.
 */
#include "app/WizardPages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace glyphscope {

WizardPages::WizardPages(QWidget* parent) : QWidget(parent) {
    setObjectName("Wizard");
    stack_ = new QStackedWidget(this);

    auto* bar = new QWidget(this);
    bar->setObjectName("WizardButtonBar");
    bar->setFixedHeight(kButtonBarHeight);
    BackButton = new QPushButton("< &Back", bar);
    BackButton->setObjectName("BackButton");
    NextButton = new QPushButton("&Next >", bar);
    NextButton->setObjectName("NextButton");
    FinishButton = new QPushButton("Main page", bar);
    FinishButton->setObjectName("FinishButton");

    barLeft_ = new QHBoxLayout;
    barLeft_->setSpacing(8);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 0, 8, 0);
    barLayout->addLayout(barLeft_);
    barLayout->addStretch();
    // Autodefault is turned off on each button, and each is given a 75-pixel minimum width before
    // it goes to the right of the stretch.
    for (QPushButton* button : {BackButton, NextButton, FinishButton}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(75);
        barLayout->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack_, 1);
    layout->addWidget(bar);

    // The buttons are set before activePageChanged goes out, so handlers of that signal see the
    // new page's buttons.
    connect(stack_, &QStackedWidget::currentChanged, this, [this](int index) {
        showButtonsOf(index);
        emit activePageChanged(index);
    });
}

void WizardPages::addPage(QWidget* page) {
    stack_->addWidget(page);
    showButtonsOf(stack_->currentIndex());
}

QWidget* WizardPages::page(int index) const {
    return stack_->widget(index);
}

int WizardPages::activePageIndex() const {
    return stack_->currentIndex();
}

void WizardPages::setActivePage(int index) {
    stack_->setCurrentIndex(index);
}

// Page 0 shows only Next; page 1 shows Back and Next; page 3 shows Back and Finish; pages 2 and 4
// show only Back. An empty stack (index -1) shows only Back.
void WizardPages::showButtonsOf(int index) {
    BackButton->setVisible(index != MainPanelPage);
    NextButton->setVisible(index == MainPanelPage || index == ImageLoadPage);
    FinishButton->setVisible(index == MultipreviewPage);
}

} // namespace glyphscope
