#pragma once

#include "engine/imaging/Bitmap.h"

#include <QFrame>
#include <string>

class QLabel;
class QLineEdit;
class QToolButton;

namespace glyphscope {

// One cut character of the word read: its picture, its letter under it (the user corrects it in
// place) and whether the search takes it. A tile the search cannot take (no letter) or whose
// reading is doubtful is marked, and its tooltip says why.
class CharacterTile : public QFrame {
    Q_OBJECT
public:
    CharacterTile(const Bitmap& picture, const std::u32string& letter, bool disagrees,
                  QWidget* parent = nullptr);

    // The character's picture as cut, what the search compares.
    const Bitmap& picture() const { return cut_; }
    // The letter as typed (one character), 0 when there is none.
    char32_t letter() const;
    void setLetter(char32_t letter);
    // Taken by the search: the user did not leave it out and it has a letter.
    bool searched() const;
    bool leftOut() const;
    void setLeftOut(bool leftOut);

    QLineEdit* letterEdit() const { return letter_; }
    QToolButton* useButton() const { return use_; }

signals:
    // The letter was edited or the tile left out or taken back in.
    void changed();

private:
    void showState();

    Bitmap cut_;
    QLabel* picture_;
    QLineEdit* letter_;
    QToolButton* use_;
    bool disagrees_;
};

} // namespace glyphscope
