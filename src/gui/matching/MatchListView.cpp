/*
 * A tree view set up as a flat, multi-select, read-only list over the workspace's match list
 * model. The selection queries read the selection model and return rows in ascending order, so
 * selectedRow is the topmost selected row. A header click asks the workspace to sort, then selects
 * row 0. Select all, copy and a bare Delete are handled before the base view sees the key.
 */
#include "gui/matching/MatchListView.h"

#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace glyphscope {

namespace {

constexpr int kFontNameWidth = 250;
constexpr int kMatchWidth = 80;

} // namespace

MatchListView::MatchListView(Workspace& workspace, QWidget* parent)
    : QTreeView(parent), workspace_(workspace), model_(workspace.matchList()) {
    setObjectName("ListView");
    setToolTip("List with filtered - matched fonts. Click on font to preview font with sample "
               "text. ");
    setModel(&model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setSectionsMovable(false);
    header()->resizeSection(int(MatchColumn::FontName), kFontNameWidth);
    header()->resizeSection(int(MatchColumn::Match), kMatchWidth);
    connect(header(), &QHeaderView::sectionClicked, this, &MatchListView::ListViewColumnClick);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MatchListView::selectedRowChanged);
    // A sort reorders rows without changing the selection, so the row under selectedRow can
    // change; listeners hear of that as well.
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &MatchListView::selectedRowChanged);
}

std::vector<int> MatchListView::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model's order follows how rows were selected; sorting gives list order, for
    // example rows 7, 2 and 5 become 2, 5 and 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::optional<int> MatchListView::selectedRow() const {
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

void MatchListView::selectRow(int row) {
    const QModelIndex index = model_.index(row, 0);
    // Replaces the whole selection with that row and moves the current index to it.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

void MatchListView::ListViewColumnClick(int column) {
    // The sort runs on this thread before the call returns, so the wait cursor is restored right
    // after it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    workspace_.sortMatchList(MatchColumn(column));
    QApplication::restoreOverrideCursor();
    // An empty list has no row 0 to select.
    if (model_.rowCount() > 0) {
        selectRow(0);
        scrollToTop();
    }
}

void MatchListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return;
    }
    // Only Delete with no modifier removes rows; Shift+Delete and the like go to the base view.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        model_.removeRowsAt(selectedRows());
        return;
    }
    QTreeView::keyPressEvent(event);
}

} // namespace glyphscope
