/*
 * Shows a word comparison as three stacked strips (the user's picture, the candidate, and a
 * colour-coded difference picture) under a caption and above a fixed colour legend.
 * differencePicture maps each canvas pixel's InkOverlap to one colour. showComparison keeps that
 * image in differences_ and scales every strip through showStrip. An empty comparison clears the
 * strips and shows a caption with the reason instead.
 */
#include "gui/answer/WordComparisonView.h"

#include "gui/widgets/BitmapPicture.h"
#include "gui/widgets/MessageBoxes.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

// Each strip is shown at most this tall, and no wider than the view, keeping its proportions.
constexpr int kStripHeight = 72;

// Shared ink is black and paper white; any value not listed also falls through to white.
QRgb overlapColour(InkOverlap overlap) {
    switch (overlap) {
    case InkOverlap::Shared:
        return qRgb(0, 0, 0);
    case InkOverlap::PictureOnly:
        return WordComparisonView::kPictureOnly;
    case InkOverlap::FaceOnly:
        return WordComparisonView::kFaceOnly;
    case InkOverlap::Paper:
        break;
    }
    return qRgb(255, 255, 255);
}

} // namespace

QImage differencePicture(const WordComparison& comparison) {
    if (comparison.empty())
        return {};
    // One output pixel per canvas pixel, sized from comparison.picture, with at(x, y) read over
    // that whole size.
    QImage picture(comparison.picture.width(), comparison.picture.height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, overlapColour(comparison.at(x, y)));
    return picture;
}

WordComparisonView::WordComparisonView(QWidget* parent) : QWidget(parent) {
    setObjectName("wordComparison");
    caption_ = new QLabel(this);
    caption_->setWordWrap(true);
    picture_ = new QLabel(this);
    candidate_ = new QLabel(this);
    difference_ = new QLabel(this);
    auto* legend = new QLabel(QString("<span style='color:%1'>■</span> only in your picture   "
                                      "<span style='color:%2'>■</span> only in the font   "
                                      "■ in both")
                                  .arg(QColor(kPictureOnly).name(), QColor(kFaceOnly).name()),
                              this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    for (QLabel* strip : {picture_, candidate_, difference_}) {
        // Half the strip height as a floor keeps an empty label from collapsing the layout.
        strip->setMinimumHeight(kStripHeight / 2);
        strip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(strip);
    }
    layout->addWidget(legend);
    layout->addStretch();
}

void WordComparisonView::showStrip(QLabel* label, const QImage& strip) {
    QPixmap shown = QPixmap::fromImage(strip);
    // The view's width at the time of the call, but never under 100: a view 60 wide still allows
    // 100.
    const int widest = std::max(width() - 4, 100);
    // Only shrinks. In a view 408 wide, a 600×144 strip scales by min(404/600, 72/144) = 0.5 to
    // 300×72.
    if (shown.height() > kStripHeight || shown.width() > widest)
        shown = shown.scaled(widest, kStripHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(shown);
}

void WordComparisonView::showComparison(const WordComparison& comparison, const QString& caption) {
    // Assigned before the empty check, so an empty comparison leaves differences_ null, as
    // differences() promises.
    differences_ = differencePicture(comparison);
    if (comparison.empty()) {
        // clear also empties the caption, so the reason is written after it.
        clear();
        caption_->setText(messageString(MessageId::ComparisonImpossible, {caption}));
        return;
    }
    caption_->setText(messageString(MessageId::ComparisonCaption, {caption}));
    showStrip(picture_, bitmapPicture(comparison.picture));
    showStrip(candidate_, bitmapPicture(comparison.candidate));
    showStrip(difference_, differences_);
}

void WordComparisonView::clear() {
    caption_->clear();
    for (QLabel* strip : {picture_, candidate_, difference_})
        strip->clear();
}

} // namespace glyphscope
