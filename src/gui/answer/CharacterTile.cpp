/*
 * Builds one tile of the read word: a picture label shrunk to fit the fixed tile, a one-character
 * line edit for the letter, and a checkable Use button. A user's edit of the letter and any toggle
 * of the button both go through showState, which recolours the border, sets the tooltip and the
 * "marked" property, and then emit changed. setLetter and setLeftOut change the same widgets from
 * code. setLetter restyles the tile directly, while setLeftOut relies on the button's toggled
 * signal to do so.
 */
#include "gui/answer/CharacterTile.h"

#include "gui/widgets/BitmapPicture.h"
#include "gui/widgets/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

// Tall pictures are shown smaller so that a long word's tiles fit the page.
constexpr int kPictureHeight = 56;
constexpr int kTileWidth = 64;

} // namespace

CharacterTile::CharacterTile(const Bitmap& picture, const std::u32string& letter, bool disagrees,
                             QWidget* parent)
    : QFrame(parent), cut_(picture), disagrees_(disagrees) {
    setObjectName("CharacterTile");
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setFixedWidth(kTileWidth);

    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFixedHeight(kPictureHeight);
    QPixmap shown = QPixmap::fromImage(bitmapPicture(picture));
    // The picture is only ever shrunk, never enlarged, into a box 8 pixels narrower than the tile.
    // For example, a 40×100 cut scales by min(56/40, 56/100) = 0.56 to 22×56.
    if (shown.height() > kPictureHeight || shown.width() > kTileWidth - 8)
        shown = shown.scaled(kTileWidth - 8, kPictureHeight, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    picture_->setPixmap(shown);

    letter_ = new QLineEdit(this);
    letter_->setObjectName("tileLetter");
    letter_->setAlignment(Qt::AlignCenter);
    letter_->setMaxLength(1);
    QFont large = letter_->font();
    large.setPointSize(large.pointSize() + 4);
    letter_->setFont(large);
    // One letter per character: the reader may propose several where the cut kept them together.
    letter_->setText(letter.size() == 1 ? QString::fromUcs4(letter.data(), 1) : QString());

    use_ = new QToolButton(this);
    use_->setObjectName("tileUse");
    use_->setCheckable(true);
    use_->setChecked(true);
    use_->setText("Use");
    use_->setToolTip("Take this character into the search, or leave it out");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(picture_);
    layout->addWidget(letter_);
    layout->addWidget(use_, 0, Qt::AlignHCenter);

    // textEdited fires only on the user's typing, not on setText, so setLetter restyles but never
    // emits changed.
    connect(letter_, &QLineEdit::textEdited, this, [this] {
        showState();
        emit changed();
    });
    // toggled fires for clicks and for setLeftOut alike, but only when the checked state really
    // flips.
    connect(use_, &QToolButton::toggled, this, [this] {
        showState();
        emit changed();
    });
    // Styled once before any signal, so a tile built without a single-letter reading is red from
    // the start.
    showState();
}

char32_t CharacterTile::letter() const {
    // Counted in code points, so an empty field or anything longer than one code point reads as 0,
    // the same as "no letter".
    const QList<uint> codes = letter_->text().toUcs4();
    return codes.size() == 1 ? char32_t(codes.front()) : 0;
}

void CharacterTile::setLetter(char32_t letter) {
    // Zero empties the field. showState is called by hand because setText does not emit
    // textEdited.
    letter_->setText(letter ? QString::fromUcs4(&letter, 1) : QString());
    showState();
}

bool CharacterTile::leftOut() const {
    return !use_->isChecked();
}

void CharacterTile::setLeftOut(bool leftOut) {
    use_->setChecked(!leftOut);
}

bool CharacterTile::searched() const {
    return !leftOut() && letter() != 0;
}

// The order of the checks sets the precedence: left out, then missing letter (red), then
// disagreement (orange). A left-out tile keeps the neutral border and gets a tooltip, but is not
// marked.
void CharacterTile::showState() {
    use_->setText(leftOut() ? "Left out" : "Use");
    picture_->setEnabled(!leftOut());
    // Red: the search cannot take it as it is; orange: the reading is doubtful.
    QString colour = "palette(mid)";
    QString why;
    if (leftOut()) {
        why = messageString(MessageId::TileLeftOut);
    } else if (letter() == 0) {
        colour = "#d03030";
        why = messageString(MessageId::TileNoLetter);
    } else if (disagrees_) {
        colour = "#e08a00";
        why = messageString(MessageId::TileDisagrees);
    }
    setStyleSheet(
        QString("#CharacterTile { border: 2px solid %1; background: white; }").arg(colour));
    setToolTip(why);
    // True only for the red and orange cases. A taken tile with a letter and no disagreement has
    // an empty tooltip and is not marked.
    setProperty("marked", !why.isEmpty() && !leftOut());
}

} // namespace glyphscope
