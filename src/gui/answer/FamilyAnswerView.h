#pragma once

#include "engine/matching/MatchList.h"
#include "engine/search/FamilyAnswer.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QTreeWidget;

namespace glyphscope {

// A search's answer: the engine's one line (the sure family, or the closest) over its rows grouped
// by family, each family with its best score and its number of styles, its styles under it best
// first; a style's tooltip gives each character's score.
class FamilyAnswerView : public QWidget {
    Q_OBJECT
public:
    // The families shown at most: further down no one looks, and the tree stays quick.
    static constexpr std::size_t kMostFamilies = 50;

    explicit FamilyAnswerView(QWidget* parent = nullptr);

    void showAnswer(std::vector<MatchRow> rows);
    // A line in place of an answer (nothing searched, nothing found); no rows.
    void showNote(const QString& note);

    QString headline() const;
    QTreeWidget* tree() const { return tree_; }
    // The row of the selected style, or of the selected family's best style.
    std::optional<MatchRow> selectedRow() const;

signals:
    void selectedRowChanged();

private:
    QLabel* headline_;
    QTreeWidget* tree_;
    std::vector<MatchRow> rows_;
};

} // namespace glyphscope
