#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace glyphscope {

// What a run reads for every candidate: the codepoint (`secodepoint`, with the character in
// `editchar`), the style toggles, the speed mode and the threshold; and the "Find"/"Stop" button
// with the number of rows found.
class SearchSettingsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodepointMin = 33;
    static constexpr int kCodepointMax = 100000;

    explicit SearchSettingsPanel(QWidget* parent = nullptr);

    QSpinBox* secodepoint;
    QLineEdit* editchar;
    QToolButton* chrbold;
    QToolButton* chritalic;
    QToolButton* cbsymbols;
    QSpinBox* sespeed;
    QSpinBox* sepercentage;
    QPushButton* btnstartstop;
    QLabel* lbcount;
    // After the run, the best rows are re-scored with the refined measure and listed in its order.
    QCheckBox* cbrefine;

    // After a click on any style toggle: symbol fonts are searched only in plain style and
    // never among the installed faces, so cbsymbols is released otherwise.
    void chritalicClick(bool systemSource);

private:
    void secodepointChange(int value);
    bool editcharKeyPress(const QString& typed);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace glyphscope
