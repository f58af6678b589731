#pragma once

#include <QWidget>

class QCheckBox;

namespace glyphscope {

// Wizard page 0: how to prepare a picture for the search, with example pictures, and the
// check box "Don't show this page next time".
class IntroductionPage : public QWidget {
    Q_OBJECT
public:
    explicit IntroductionPage(QWidget* parent = nullptr);

    QCheckBox* cbcheckshow;
};

} // namespace glyphscope
