/*
 * A Qt table model over a vector of match rows, which are the only data the list views show. Each
 * cell's text is derived from its row when a view asks: scores through formatPercentage with the
 * stored decimal separator, paths with a count of the other paths. Highlighting calls the
 * wanted-percentage callback every time a cell is drawn. Every change to rows_ is wrapped in Qt's
 * insert, remove, reset or layout notifications. Pruning, removal and sorting change rows one by
 * one or remap persistent indexes, so a view's selection stays on its rows.
 */
#include "gui/workspace/MatchListModel.h"

#include "engine/common/Messages.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <map>
#include <numeric>

namespace glyphscope {

namespace {

// Foreground colour of a highlighted "Match (%)" cell.
const QColor kHighlightRed(255, 0, 0);

// Pairs a pruned copy with its original in pruneBelow. refinedScore and otherPaths are not
// compared.
bool sameRow(const MatchRow& a, const MatchRow& b) {
    return a.faceName == b.faceName && a.path == b.path && a.percentage == b.percentage;
}

} // namespace

// Until setWantedPercentage is called, highlighting measures against kDefaultWantedPercentage.
MatchListModel::MatchListModel(char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), decimalSeparator_(decimalSeparator),
      wanted_([] { return kDefaultWantedPercentage; }) {}

void MatchListModel::setWantedPercentage(std::function<int()> wanted) {
    wanted_ = std::move(wanted);
    // Only column 1, "Match (%)", depends on the wanted percentage. An empty list is skipped
    // because index(-1, 1) would be invalid.
    if (!rows_.empty())
        emit dataChanged(index(0, 1), index(rowCount() - 1, 1));
}

std::string MatchListModel::percentageText(int row) const {
    // at() throws std::out_of_range for a bad row, whereas data() returns an empty value.
    return formatPercentage(rows_.at(std::size_t(row)).percentage, decimalSeparator_);
}

std::string MatchListModel::refinedText(int row) const {
    const double refined = rows_.at(std::size_t(row)).refinedScore;
    // A negative refinedScore marks a row the refined stage did not score, and it gives empty
    // text.
    return refined < 0 ? std::string() : formatPercentage(refined, decimalSeparator_);
}

std::string MatchListModel::rankingScoreText(int row) const {
    const std::string refined = refinedText(row);
    // For example, refinedScore -1 and percentage 87.5 give "87.50"; refinedScore 91 gives
    // "91.00".
    return refined.empty() ? percentageText(row) : refined;
}

std::string MatchListModel::pathText(int row) const {
    const MatchRow& match = rows_.at(std::size_t(row));
    if (match.otherPaths.empty())
        return match.path;
    // The message gets the first path and the number of other paths, "2" for a face with three
    // paths.
    return formatMessage(MessageId::FacePathAndMore,
                         {match.path, std::to_string(match.otherPaths.size())});
}

bool MatchListModel::isHighlighted(int row) const {
    // Compares the rounded, shown value rather than the raw percentage, so wanted 90 highlights a
    // row shown as "90.00". Out-of-range rows give false.
    return row >= 0 && row < rowCount() &&
           shownPercentage(rows_[std::size_t(row)].percentage) >= wanted_();
}

void MatchListModel::append(const MatchRow& row) {
    const int at = rowCount();
    // Adding at the end shifts no existing row, so persistent indexes stay valid.
    beginInsertRows({}, at, at);
    rows_.push_back(row);
    endInsertRows();
}

void MatchListModel::clear() {
    // An empty list sends no reset.
    if (rows_.empty())
        return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int MatchListModel::pruneBelow(int threshold) {
    // The survivors keep their order, so walking both lists from the end pairs each survivor
    // with its row; every row left unpaired is one the pruning deleted.
    std::vector<MatchRow> kept = rows_;
    // The pruning runs on a copy so the model can delete each row with its own remove
    // notification. Walking from the end means a deletion never shifts a row still to be visited.
    // Example: rows A 95, B 40, C 92 at threshold 50 leave kept A, C; row 2 pairs with C, row 1
    // (B) is removed, row 0 pairs with A.
    const int deleted = pruneBelowThreshold(kept, threshold);
    std::size_t survivor = kept.size();
    for (std::size_t row = rows_.size(); row-- > 0;) {
        if (survivor > 0 && sameRow(rows_[row], kept[survivor - 1]))
            --survivor;
        else
            removeRowAt(int(row));
    }
    // The count is the one pruneBelowThreshold reports.
    return deleted;
}

void MatchListModel::removeRowsAt(std::vector<int> rows) {
    // Removing from the highest row down keeps the lower indexes valid. Sorting first lets unique
    // drop duplicates: [1, 3, 1] becomes [3, 1]. Out-of-range entries are skipped.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        if (row >= 0 && row < rowCount())
            removeRowAt(row);
}

void MatchListModel::removeRowAt(int row) {
    // The row is not checked here; both callers pass one inside 0..rowCount()-1.
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void MatchListModel::replaceRows(std::vector<MatchRow> rows) {
    // A reset invalidates all persistent indexes, which is why the selection is lost.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void MatchListModel::takePathsFrom(const std::vector<MatchRow>& complete) {
    // Maps every (face, path) of complete, other paths included, to its row. try_emplace keeps the
    // first row for a key. The pointers into complete are used only during this call.
    std::map<std::pair<std::string, std::string>, const MatchRow*> byPath;
    for (const MatchRow& row : complete) {
        byPath.try_emplace({row.faceName, row.path}, &row);
        for (const std::string& path : row.otherPaths)
            byPath.try_emplace({row.faceName, path}, &row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto found = byPath.find({rows_[i].faceName, rows_[i].path});
        // A row with no match, or whose match has no copies, keeps its path.
        if (found == byPath.end() || found->second->otherPaths.empty())
            continue;
        rows_[i].path = found->second->path;
        rows_[i].otherPaths = found->second->otherPaths;
        const QModelIndex cell = index(int(i), int(MatchColumn::FilePath));
        // Only the "File Path" cell changes, so rows and the selection stay put.
        emit dataChanged(cell, cell);
    }
}

void MatchListModel::sortRows(MatchListOrder order) {
    // With fewer than two rows the order cannot change, so no layout signals are sent.
    if (rows_.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const MatchRowLess less = matchRowLess(order);
    std::vector<int> byOrder(rows_.size());
    std::iota(byOrder.begin(), byOrder.end(), 0);
    // A permutation of row numbers is sorted so the old-to-new map can be built. The stable sort
    // leaves rows with equal keys in their previous order.
    std::stable_sort(byOrder.begin(), byOrder.end(), [&](int a, int b) {
        return less(rows_[std::size_t(a)], rows_[std::size_t(b)]);
    });
    std::vector<MatchRow> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newRowOf(rows_.size());
    for (std::size_t i = 0; i < byOrder.size(); ++i) {
        sorted.push_back(std::move(rows_[std::size_t(byOrder[i])]));
        // newRowOf inverts byOrder. Example: percentages [50, 90, 70] best first give byOrder [1,
        // 2, 0] and newRowOf [2, 0, 1], so a selected row 0 moves to row 2.
        newRowOf[std::size_t(byOrder[i])] = int(i);
    }
    rows_ = std::move(sorted);
    // Persistent indexes must be remapped between layoutAboutToBeChanged and layoutChanged, or the
    // views keep the selection on the old row numbers.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newRowOf[std::size_t(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int MatchListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int MatchListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant MatchListModel::data(const QModelIndex& index, int role) const {
    // The row check guards against an index that outlives removed rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MatchRow& row = rows_[std::size_t(index.row())];
    const auto column = MatchColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case MatchColumn::FontName:
            return QString::fromStdString(row.faceName);
        case MatchColumn::Match:
            return QString::fromStdString(percentageText(index.row()));
        case MatchColumn::FilePath:
            return QString::fromStdString(pathText(index.row()));
        case MatchColumn::Refined:
            return QString::fromStdString(refinedText(index.row()));
        }
        break;
    case Qt::ToolTipRole:
        if (column == MatchColumn::FilePath && !row.otherPaths.empty()) {
            // The hint lists the shown path first, then every other path, one per line.
            QStringList paths{QString::fromStdString(row.path)};
            for (const std::string& path : row.otherPaths)
                paths.append(QString::fromStdString(path));
            return paths.join('\n');
        }
        break;
    case Qt::ForegroundRole:
        if (column == MatchColumn::Match && isHighlighted(index.row()))
            return kHighlightRed;
        // "File Path" is drawn in the palette's text colour on white, whatever the view's own
        // colours are.
        if (column == MatchColumn::FilePath)
            return QGuiApplication::palette().color(QPalette::Text);
        break;
    case Qt::FontRole:
        if (column == MatchColumn::Match && isHighlighted(index.row())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case Qt::BackgroundRole:
        if (column == MatchColumn::FilePath)
            return QColor(Qt::white);
        break;
    default:
        break;
    }
    return {};
}

QVariant MatchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Captions in MatchColumn order, so a section number indexes them directly.
    static const char* const captions[kColumnCount] = {"Font name", "Match (%)", "File Path",
                                                       "Refined (%)"};
    return section >= 0 && section < kColumnCount ? QString(captions[section]) : QVariant();
}

Qt::ItemFlags MatchListModel::flags(const QModelIndex& index) const {
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace glyphscope
