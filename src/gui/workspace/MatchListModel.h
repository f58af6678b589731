#pragma once

#include "engine/matching/MatchList.h"
#include "gui/workspace/MatchListSorting.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace glyphscope {

// The rows of the match list: "Font name", "Match (%)", "File Path" and "Refined (%)" (empty
// for a row the refined measure did not re-score). The rows are held here
// and every change goes through this model, so what the list shows is always exactly these
// rows. The scores are shown with two decimals and the user's decimal separator; a "Match (%)"
// that shows at least the wanted percentage is drawn red and bold. A face found at several
// paths shows its first path and how many more it has; its hint lists them all.
class MatchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 4;
    static constexpr int kDefaultWantedPercentage = 90; // the settings dialog's default

    explicit MatchListModel(char decimalSeparator, QObject* parent = nullptr);

    const std::vector<MatchRow>& rows() const { return rows_; }
    char decimalSeparator() const { return decimalSeparator_; }
    // A row's "Match (%)" as the list shows it, "87.50".
    std::string percentageText(int row) const;
    // Its "Refined (%)", empty for a row the refined stage did not re-score.
    std::string refinedText(int row) const;
    // The score the list is ranked by: the refined score of a re-scored row, else the match.
    std::string rankingScoreText(int row) const;
    // Its "File Path": the path, and for a face found at several paths how many more it has.
    std::string pathText(int row) const;

    // Where the wanted percentage for red bold cells is read, each time a cell is drawn.
    void setWantedPercentage(std::function<int()> wanted);
    // Whether the "Match (%)" cell of a row is drawn red and bold.
    bool isHighlighted(int row) const;

    void append(const MatchRow& row);
    // All rows at once, in their order (the refined ranking's result); the selection is cleared.
    void replaceRows(std::vector<MatchRow> rows);
    // The rows as they are, each with the paths of the row of complete it was found under (the
    // rows a stopped search listed, with the copies it learnt of since): rows stay where they
    // are, the selection too.
    void takePathsFrom(const std::vector<MatchRow>& complete);
    void clear();
    // Deletes the rows whose shown percentage is below threshold, as pruneBelowThreshold does.
    // Returns the number deleted.
    int pruneBelow(int threshold);
    // Deletes the given rows (any order, duplicates allowed).
    void removeRowsAt(std::vector<int> rows);
    // Reorders the rows (a stable sort); the selection moves with its rows.
    void sortRows(MatchListOrder order);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void removeRowAt(int row);

    std::vector<MatchRow> rows_;
    char decimalSeparator_;
    std::function<int()> wanted_;
};

} // namespace glyphscope
