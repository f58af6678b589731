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
// with the number of rows found. One step below the lowest code the codepoint reads as no
// character given, and the character box is empty.
class SearchSettingsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodepointMin = 33;
    static constexpr int kCodepointMax = 100000;
    static constexpr int kNoCodepoint = kCodepointMin - 1;

    explicit SearchSettingsPanel(QWidget* parent = nullptr);

    // The character the fields show: 0 for none.
    char32_t character() const;
    void showCharacter(char32_t character);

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
    void secodepointChange();
    bool editcharKeyPress(const QString& typed);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace glyphscope
