#include "gui/preview/PreviewFontList.h"

#include "engine/preview/PreviewRowHeights.h"
#include "gui/preview/PreviewCellDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringListModel>

namespace glyphscope {

PreviewFontList::PreviewFontList(PreviewCellDelegate& cells, QWidget* parent)
    : QListView(parent), cells_(cells), rows_(new QStringListModel(this)) {
    setObjectName("fontbox");
    setModel(rows_);
    setItemDelegate(&cells_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int PreviewFontList::rowCount() const {
    return rows_->rowCount();
}

QStringList PreviewFontList::rowTexts() const {
    return rows_->stringList();
}

QStringList PreviewFontList::selectedTexts() const {
    QModelIndexList selected = selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList texts;
    for (const QModelIndex& index : selected)
        texts.append(index.data().toString());
    return texts;
}

int PreviewFontList::selectedCount() const {
    return int(selectionModel()->selectedIndexes().size());
}

int PreviewFontList::columnWidth() const {
    // The list starts a new line where a cell would end right at its edge: one pixel is kept.
    return std::max(1, (viewport()->width() - 1) / columns_);
}

void PreviewFontList::relayout(int columns, int s) {
    columns_ = std::clamp(columns, 1, kPreviewMaxColumns);
    sampleSize_ = s;
    setUpdatesEnabled(false);
    cells_.setLayout(columns_, s, columnWidth());
    const bool multiColumn = columns_ > 1;
    // Across the columns, then on to the next line: every column chosen is used as soon as
    // there are rows for it. Rows that ran down each column filled only as many columns as
    // they needed, and scrolled sideways.
    setFlow(multiColumn ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(multiColumn);
    setUniformItemSizes(multiColumn);
    // The scroll bar stays in several columns: the list lays a line out in the width it would
    // have beside the bar, so a line as wide as the viewport without the bar would lose its
    // last column.
    setVerticalScrollBarPolicy(multiColumn ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    cells_.setColumnWidth(columnWidth());
    setGridSize(multiColumn ? QSize(columnWidth(), fixedRowHeight(s)) : QSize());
    doItemsLayout();
    setUpdatesEnabled(true);
    viewport()->update();
}

void PreviewFontList::resizeEvent(QResizeEvent* event) {
    cells_.setColumnWidth(columnWidth());
    if (columns_ > 1)
        setGridSize(QSize(columnWidth(), fixedRowHeight(sampleSize_)));
    QListView::resizeEvent(event);
}

void PreviewFontList::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_A) {
        emit selectAllRequested();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        emit copyRequested();
        return;
    }
    QListView::keyPressEvent(event);
}

void PreviewFontList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit popupRequested(event->globalPosition().toPoint());
        return;
    }
    QListView::mousePressEvent(event);
}

void PreviewFontList::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMovedTo(event->position().toPoint(), event->modifiers());
    QListView::mouseMoveEvent(event);
}

} // namespace glyphscope
