#pragma once

#include "gui/preview/PreviewCellPainter.h"

#include <QStyledItemDelegate>
#include <functional>
#include <vector>

namespace glyphscope {

// Draws the rows of `fontbox` through the cell painter and gives their heights: in one column
// a row starts at the variable height of the sample size and, once drawn, takes its sample
// text's height plus the header; in several columns every row has the fixed height.
class PreviewCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using SettingsSource = std::function<PreviewPaintSettings()>;
    using PercentageSource = std::function<QString(int row)>;

    PreviewCellDelegate(PreviewCellPainter& cells, SettingsSource settings,
                        PercentageSource percentage, QObject* parent = nullptr);

    // A new layout: every row is measured again.
    void setLayout(int columns, int sampleSize, int columnWidth);
    void setColumnWidth(int columnWidth) { columnWidth_ = columnWidth; }
    int rowHeight(int row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PreviewCellPainter& cells_;
    SettingsSource settings_;
    PercentageSource percentage_;
    int columns_ = 1;
    int sampleSize_ = 25;
    int columnWidth_ = 100;
    // Single column: the height each row took when it was last drawn (0: not drawn yet).
    mutable std::vector<int> drawnHeights_;
};

} // namespace glyphscope
