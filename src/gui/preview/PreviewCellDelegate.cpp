/*
 * Paints preview rows through the shared cell painter and reports their sizes to the view. paint
 * takes fresh settings from settings_ and the row's percentage text from percentage_, then
 * overrides the column and size fields with this delegate's layout. In single-column mode it
 * records the height each row needed. A changed height is announced with sizeHintChanged, and
 * rowHeight and sizeHint then return the recorded value.
 */
#include "gui/preview/PreviewCellDelegate.h"

#include "engine/preview/PreviewRowHeights.h"

#include <QPainter>
#include <QTimer>

namespace glyphscope {

PreviewCellDelegate::PreviewCellDelegate(PreviewCellPainter& cells, SettingsSource settings,
                                         PercentageSource percentage, QObject* parent)
    : QStyledItemDelegate(parent), cells_(cells), settings_(std::move(settings)),
      percentage_(std::move(percentage)) {}

void PreviewCellDelegate::setLayout(int columns, int sampleSize, int columnWidth) {
    columns_ = columns;
    sampleSize_ = sampleSize;
    columnWidth_ = columnWidth;
    // The recorded heights belong to the old layout, so rows fall back to the default until drawn
    // again.
    drawnHeights_.clear();
}

int PreviewCellDelegate::rowHeight(int row) const {
    // With several columns every row has the fixed height; with one, a drawn row gives its
    // recorded height and an undrawn or out-of-range row the variable default.
    if (columns_ > 1)
        return fixedRowHeight(sampleSize_);
    if (row >= 0 && std::size_t(row) < drawnHeights_.size() && drawnHeights_[std::size_t(row)])
        return drawnHeights_[std::size_t(row)];
    return variableRowHeight(sampleSize_);
}

QSize PreviewCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {columnWidth_, rowHeight(index.row())};
}

void PreviewCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    PreviewPaintSettings settings = settings_();
    settings.multiColumn = columns_ > 1;
    settings.sampleSize = sampleSize_;
    const PreviewCellState state{(option.state & QStyle::State_Selected) != 0,
                                 (option.state & QStyle::State_HasFocus) != 0};
    const int sampleHeight = cells_.paint(*painter, option.rect, index.data().toString(),
                                          percentage_(index.row()), settings, state);
    // A sample height of 0 or less records nothing, and the row keeps its current height.
    if (columns_ > 1 || sampleHeight <= 0)
        return;
    // A drawn single-column row takes the height of its sample; the list is told after this
    // paint, not during it.
    const std::size_t row = std::size_t(index.row());
    if (drawnHeights_.size() <= row)
        drawnHeights_.resize(row + 1, 0);
    const int height = drawnRowHeight(sampleHeight);
    // An unchanged height sends no signal, which stops repeated repaint and relayout.
    if (drawnHeights_[row] == height)
        return;
    drawnHeights_[row] = height;
    // paint is const, so the delegate is cast to emit; the persistent index follows row moves and
    // is checked, so a row removed before the timer fires is skipped.
    QTimer::singleShot(
        0, const_cast<PreviewCellDelegate*>(this),
        [self = const_cast<PreviewCellDelegate*>(this), index = QPersistentModelIndex(index)] {
            if (index.isValid())
                emit self->sizeHintChanged(index);
        });
}

} // namespace glyphscope
