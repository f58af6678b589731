/*
 * Builds the search settings panel: a codepoint spin box paired with a one-character edit box,
 * three style toggles, speed and threshold spin boxes, the Find button with its count label, and
 * the refine check box, all laid out in a four-row grid. The spin box holds the character.
 * Changing its value rewrites the edit box through secodepointChange. A printable key typed in the
 * edit box is caught by eventFilter and turned into a spin-box value, which then rewrites the box.
 * The value kNoCodepoint, one below kCodepointMin, stands for no character and shows the message
 * text instead of a number.
 */
#include "gui/matching/SearchSettingsPanel.h"

#include "gui/widgets/DigitsOnlyKeys.h"
#include "gui/widgets/MessageBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

namespace glyphscope {

namespace {

// Makes a checkable tool button with its object name, caption and tooltip; the caller sets any
// special font afterwards.
QToolButton* toggle(const char* name, const QString& caption, const QString& hint,
                    QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    return button;
}

// The range is set before the value, so QSpinBox clamps a start value outside [minimum, maximum]
// into it.
QSpinBox* spin(const char* name, int minimum, int maximum, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

SearchSettingsPanel::SearchSettingsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("SearchSettings");
    // The range starts at kNoCodepoint so the lowest step means no character; the start value 65
    // matches the "A" given to editchar below.
    secodepoint = spin("secodepoint", kNoCodepoint, kCodepointMax, 65, this);
    // At the minimum value QSpinBox shows this text in place of the number.
    secodepoint->setSpecialValueText(messageString(MessageId::NoSearchCharacter));
    secodepoint->setToolTip(
        "Character codepoint (e.g. A - 65). You can add any unicode character codepoint!");
    DigitsOnlyKeys::install(secodepoint);
    editchar = new QLineEdit("A", this);
    editchar->setObjectName("editchar");
    editchar->setMaxLength(2); // one character, two UTF-16 units beyond the first plane
    editchar->setMaximumWidth(48);
    editchar->setAlignment(Qt::AlignCenter);
    // Key presses in the box reach eventFilter before the line edit handles them.
    editchar->installEventFilter(this);
    // Connected only after the value and the box text are both set, so construction fires no
    // secodepointChange; from here on every value change rewrites editchar.
    connect(secodepoint, &QSpinBox::valueChanged, this, &SearchSettingsPanel::secodepointChange);

    chrbold = toggle("chrbold", "B", "Search bold characters", this);
    QFont boldFont = chrbold->font();
    boldFont.setBold(true);
    chrbold->setFont(boldFont);
    chritalic = toggle("chritalic", "I", "Search italic characters", this);
    QFont italicFont = chritalic->font();
    italicFont.setItalic(true);
    chritalic->setFont(italicFont);
    cbsymbols = toggle("cbsymbols", QString(QChar(0x03A9)),
                       "Search for symbol fonts. Default is unchecked. ", this);

    // Range 1 to 7 with step 2, so the arrows walk 1, 3, 5, 7; a typed even value inside the range
    // is still accepted.
    sespeed = spin("sespeed", 1, 7, 1, this);
    sespeed->setSingleStep(2);
    sespeed->setToolTip("Matching speed mode");
    sepercentage = spin("sepercentage", 50, 100, 80, this);
    sepercentage->setToolTip("Mathing percentage threshold");
    DigitsOnlyKeys::install(sepercentage);

    btnstartstop = new QPushButton("Find", this);
    btnstartstop->setObjectName("btnstartstop");
    btnstartstop->setToolTip("Start matching procedure. F3 key shortcut ");
    lbcount = new QLabel("0", this);
    lbcount->setObjectName("lbcount");

    cbrefine = new QCheckBox("Refine the best matches", this);
    cbrefine->setObjectName("cbrefine");
    cbrefine->setChecked(true);
    cbrefine->setToolTip("After the search, compare the best matches again with a measure that "
                         "forgives grey edges, small samples and a pixel of misplacement, and "
                         "list them in its order");

    // Zero margins so the panel sits flush in its container; column 0 holds labels, column 1 the
    // spin boxes, column 2 the character box, the style toggles and the Find row, and the refine
    // box spans all three columns on row 3.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Codepoint", this), 0, 0);
    layout->addWidget(secodepoint, 0, 1);
    layout->addWidget(editchar, 0, 2);
    layout->addWidget(new QLabel("Speed", this), 1, 0);
    layout->addWidget(sespeed, 1, 1);
    auto* styles = new QHBoxLayout;
    styles->addWidget(chrbold);
    styles->addWidget(chritalic);
    styles->addWidget(cbsymbols);
    layout->addLayout(styles, 1, 2);
    layout->addWidget(new QLabel("Matching % ", this), 2, 0);
    layout->addWidget(sepercentage, 2, 1);
    auto* find = new QHBoxLayout;
    // Stretch factor 1 gives the button the width the count label does not need.
    find->addWidget(btnstartstop, 1);
    find->addWidget(lbcount);
    layout->addLayout(find, 2, 2);
    layout->addWidget(cbrefine, 3, 0, 1, 3);
}

// Releases cbsymbols when bold or italic is on, or when systemSource is true; otherwise it is left
// as it is, so turning both styles off never checks it again.
void SearchSettingsPanel::chritalicClick(bool systemSource) {
    if (chrbold->isChecked() || chritalic->isChecked() || systemSource)
        cbsymbols->setChecked(false);
}

// The no-character step maps to 0; any other value, 33 to 100000, is returned as the codepoint
// itself.
char32_t SearchSettingsPanel::character() const {
    const int value = secodepoint->value();
    return value == kNoCodepoint ? 0 : char32_t(value);
}

void SearchSettingsPanel::showCharacter(char32_t character) {
    // A codepoint below the range, such as 20, is clamped by QSpinBox to 32 and so reads back as
    // no character; one above 100000 becomes 100000.
    secodepoint->setValue(character == 0 ? kNoCodepoint : int(character));
}

void SearchSettingsPanel::secodepointChange() {
    const char32_t code = character();
    // fromUcs4 gives one UTF-16 unit for codes up to 0xFFFF (65 gives "A") and a surrogate pair
    // above, which editchar's two-unit limit allows.
    editchar->setText(code == 0 ? QString() : QString::fromUcs4(&code, 1));
}

// Only the first character counts. Keys with empty or non-printable text return false, so the line
// edit handles them normally. A code above kCodepointMax is clamped to it; a space (32) lands on
// the no-character step and empties the box. If the value does not change, no signal fires, but
// the box already shows that character.
bool SearchSettingsPanel::editcharKeyPress(const QString& typed) {
    const QList<uint> codes = typed.toUcs4();
    if (codes.isEmpty() || !QChar::isPrint(char32_t(codes.front())))
        return false;
    secodepoint->setValue(int(std::min<uint>(codes.front(), uint(kCodepointMax))));
    return true;
}

bool SearchSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    // editchar shows the character of secodepoint; typing a character chooses its code.
    if (watched == editchar && event->type() == QEvent::KeyPress &&
        editcharKeyPress(static_cast<QKeyEvent*>(event)->text()))
        return true;
    // Events of other objects, and keys editcharKeyPress rejects, take the normal path.
    return QWidget::eventFilter(watched, event);
}

} // namespace glyphscope
