#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace glyphscope {

class HoverLabel;

// The about box "About..": the program's version from the build, the maker's web page and
// support mail, and "Close".
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* linfo; // "Version: 4.0.0"
    HoverLabel* lbweb;
    HoverLabel* lbcontact;
    QPushButton* btnclose;

    // "Version: " and the build's major, minor and patch numbers.
    static QString versionText();
};

} // namespace glyphscope
