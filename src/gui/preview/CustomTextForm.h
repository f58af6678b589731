#pragma once

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;

namespace glyphscope {

class Workspace;

// `TForm2` "Custom text": a new sample text for the previews. It is made once and keeps the
// last text typed; "Apply" (enabled while the box holds text) makes it the sample text.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(Workspace& workspace, QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QAction* acapply;
    QPushButton* btnapply;

    void acapplyExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Workspace& workspace_;
};

} // namespace glyphscope
