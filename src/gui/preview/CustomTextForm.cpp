/*
 * Asks for a new sample text for the previews. The Apply button only triggers acapply, whose
 * enabled state follows whether Edit1 holds text and is copied onto the button. acapplyExecute
 * hands the text to the workspace and closes the dialog.
 */
#include "gui/preview/CustomTextForm.h"

#include "gui/workspace/Workspace.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace glyphscope {

TForm2::TForm2(Workspace& workspace, QWidget* parent) : QDialog(parent), workspace_(workspace) {
    setObjectName("Form2");
    setWindowTitle("Custom text");
    setFixedSize(270, 94);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(8, 16, 254, Edit1->sizeHint().height());
    acapply = new QAction("Apply", this);
    acapply->setObjectName("acapply");
    acapply->setEnabled(false);
    btnapply = new QPushButton("Apply", this);
    btnapply->setObjectName("btnapply");
    btnapply->setGeometry(104, 56, 75, 25);
    btnapply->setEnabled(false);
    btnapply->setDefault(true);
    // Clicks go through the action, so every trigger of acapply runs acapplyExecute once.
    connect(btnapply, &QPushButton::clicked, acapply, &QAction::trigger);
    connect(acapply, &QAction::triggered, this, &TForm2::acapplyExecute);
    connect(acapply, &QAction::changed, this,
            [this] { btnapply->setEnabled(acapply->isEnabled()); });
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { acapply->setEnabled(!text.isEmpty()); });
}

void TForm2::acapplyExecute() {
    // Guards against a trigger while the box is empty; accept() then closes with the Accepted
    // result.
    if (Edit1->text().isEmpty())
        return;
    workspace_.setSampleText(Edit1->text());
    accept();
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the parent's top-level window at every show, then focused so typing starts at
    // once.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    Edit1->setFocus();
}

} // namespace glyphscope
