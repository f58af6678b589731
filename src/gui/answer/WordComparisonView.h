#pragma once

#include "engine/preview/WordComparison.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace glyphscope {

// The word side by side with a candidate: the user's picture over the candidate setting the
// same text at the same ink height, and under them where their ink differs (ink only in the
// picture in blue, only in the candidate in red, shared ink black).
class WordComparisonView : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kPictureOnly = qRgb(0x1f, 0x5f, 0xd0);
    static constexpr QRgb kFaceOnly = qRgb(0xe0, 0x30, 0x20);

    explicit WordComparisonView(QWidget* parent = nullptr);

    // caption: the candidate's name; an empty comparison shows why there is none.
    void showComparison(const WordComparison& comparison, const QString& caption);
    void clear();

    // The strip of differences as shown (null when none), one pixel a canvas pixel.
    const QImage& differences() const { return differences_; }

private:
    void showStrip(QLabel* label, const QImage& strip);

    QLabel* caption_;
    QLabel* picture_;
    QLabel* candidate_;
    QLabel* difference_;
    QImage differences_;
};

// The differences of a comparison as a picture, in the colours above.
QImage differencePicture(const WordComparison& comparison);

} // namespace glyphscope
