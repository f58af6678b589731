/*
 * Shows search results as a two-level tree. showAnswer keeps the rows, groups them through
 * answerByFamily, and adds at most kMostFamilies family items, each with its styles under it.
 * Every item stores, under kRowRole, an index into rows_. A family item stores the index of its
 * group's first row, so selectedRow maps any current item back to a copy of one row. showNote
 * empties rows_ and the tree together, and a change of the current item is passed on as
 * selectedRowChanged.
 */
#include "gui/answer/FamilyAnswerView.h"

#include "gui/widgets/MessageBoxes.h"

#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace glyphscope {

namespace {

// Items hold an index into rows_, not the row itself, so every index is only meaningful until
// rows_ is next replaced.
constexpr int kRowRole = Qt::UserRole;

QString scoreText(double score) {
    return QString::fromStdString(formatPercentage(score));
}

// One line per character, numbered from 1, then the whole-word score, and the row's path last.
QString characterScoresTip(const MatchRow& row) {
    QStringList lines;
    for (std::size_t i = 0; i < row.characterScores.size(); ++i)
        lines << QString("Character %1: %2").arg(i + 1).arg(scoreText(row.characterScores[i]));
    // A negative wordScore leaves the whole-word line out.
    if (row.wordScore >= 0)
        lines << QString("Whole word: %1").arg(scoreText(row.wordScore));
    lines << QString::fromStdString(row.path);
    return lines.join("\n");
}

// Only the best rows are re-scored with the refined measure; the rest keep their rough score,
// which runs on another scale. Where both stand in one list, the rough ones are greyed and say
// so, or a rough 85 below a refined 70 would read as a wrong order.
void markRoughScore(QTreeWidgetItem* item, const MatchRow& row, bool refinedRowsShown) {
    // Nothing changes when no shown row has a refined score, or when this row has one
    // (refinedScore not negative).
    if (!refinedRowsShown || row.refinedScore >= 0)
        return;
    // Only the score column is greyed and given the explanation; the name column stays as it is.
    item->setForeground(1, QPalette().brush(QPalette::Disabled, QPalette::Text));
    item->setToolTip(1, messageString(MessageId::AnswerRoughScore));
}

} // namespace

FamilyAnswerView::FamilyAnswerView(QWidget* parent) : QWidget(parent) {
    headline_ = new QLabel(this);
    headline_->setObjectName("answerHeadline");
    QFont large = headline_->font();
    large.setPointSize(large.pointSize() + 3);
    large.setBold(true);
    headline_->setFont(large);
    headline_->setWordWrap(true);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName("answerTree");
    tree_->setColumnCount(3);
    tree_->setHeaderLabels({"Family / style", "Score", "Styles"});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headline_);
    layout->addWidget(tree_, 1);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &FamilyAnswerView::selectedRowChanged);
}

void FamilyAnswerView::showAnswer(std::vector<MatchRow> rows) {
    rows_ = std::move(rows);
    // Grouped from the member rows_, so the indices in each group's rows point into rows_ and can
    // be stored on the items.
    const FamilyAnswer answer = answerByFamily(rows_);
    headline_->setText(answer.families.empty() ? messageString(MessageId::AnswerNoRows)
                                               : QString::fromStdString(answerHeadline(answer)));
    tree_->clear();
    // Decided over all rows, including those of families beyond the shown limit.
    const bool refinedRowsShown =
        std::ranges::any_of(rows_, [](const MatchRow& row) { return row.refinedScore >= 0; });
    // For example, 70 families show the first 50; 3 families show all 3.
    const std::size_t shown = std::min(answer.families.size(), kMostFamilies);
    for (std::size_t f = 0; f < shown; ++f) {
        const FamilyGroup& group = answer.families[f];
        auto* family = new QTreeWidgetItem(tree_, {QString::fromStdString(group.family),
                                                   scoreText(group.score),
                                                   QString::number(group.rows.size())});
        // Selecting a family thus selects its group's first row.
        family->setData(0, kRowRole, qulonglong(group.rows.front()));
        QFont bold = family->font(0);
        bold.setBold(true);
        family->setFont(0, bold);
        // The family's score is greyed according to that same first row.
        markRoughScore(family, rows_[group.rows.front()], refinedRowsShown);
        for (const std::size_t index : group.rows) {
            const MatchRow& row = rows_[index];
            auto* style = new QTreeWidgetItem(
                family, {QString::fromStdString(row.faceName), scoreText(rowScore(row))});
            style->setData(0, kRowRole, qulonglong(index));
            style->setToolTip(0, characterScoresTip(row));
            style->setToolTip(1, characterScoresTip(row));
            markRoughScore(style, row, refinedRowsShown);
        }
    }
    // Making the first family current also fires currentItemChanged, so selectedRowChanged is
    // emitted for the new answer.
    if (tree_->topLevelItemCount() > 0) {
        tree_->topLevelItem(0)->setExpanded(true);
        tree_->setCurrentItem(tree_->topLevelItem(0));
    }
}

// Clears rows_ as well as the tree, so no item index can outlive the rows it pointed into.
void FamilyAnswerView::showNote(const QString& note) {
    rows_.clear();
    tree_->clear();
    headline_->setText(note);
}

QString FamilyAnswerView::headline() const {
    return headline_->text();
}

std::optional<MatchRow> FamilyAnswerView::selectedRow() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item)
        return std::nullopt;
    const auto index = std::size_t(item->data(0, kRowRole).toULongLong());
    // An index past the end of rows_ gives nothing instead of reading out of range.
    if (index >= rows_.size())
        return std::nullopt;
    // A copy is returned, so it stays valid after the next showAnswer.
    return rows_[index];
}

} // namespace glyphscope
