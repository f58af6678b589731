#pragma once

#include <QTreeView>
#include <optional>
#include <vector>

namespace glyphscope {

class MatchListModel;
class Workspace;

// The match list `ListView`: a report list of whole rows, several selectable, not editable.
// Header clicks sort the workspace's rows as MatchListSortState says, then select row 0 and scroll
// to the top. Keys: Ctrl+A selects every row, Delete removes the selected rows, Ctrl+C asks for the
// selected fonts to be copied (copyRequested).
class MatchListView : public QTreeView {
    Q_OBJECT
public:
    explicit MatchListView(Workspace& workspace, QWidget* parent = nullptr);

    MatchListModel& matchModel() const { return model_; }
    // The selected row that previews and views act on: the first selected in list order.
    std::optional<int> selectedRow() const;
    std::vector<int> selectedRows() const;
    void selectRow(int row);

    void ListViewColumnClick(int column);

signals:
    void copyRequested();
    // A row that is selected changed, or the selection did (ListViewChange).
    void selectedRowChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Workspace& workspace_;
    MatchListModel& model_;
};

} // namespace glyphscope
