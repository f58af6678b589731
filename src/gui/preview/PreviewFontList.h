#pragma once

#include <QListView>

class QStringListModel;

namespace glyphscope {

class PreviewCellDelegate;

// `fontbox`: the preview rows, several selectable, in one column of rows that grow to their
// sample or in two to eight columns of fixed rows that run across the columns, line by line,
// the list scrolling down. Only the visible cells are drawn.
class PreviewFontList : public QListView {
    Q_OBJECT
public:
    PreviewFontList(PreviewCellDelegate& cells, QWidget* parent = nullptr);

    QStringListModel& rows() const { return *rows_; }
    int rowCount() const;
    QStringList rowTexts() const;
    // The selected rows' texts in list order.
    QStringList selectedTexts() const;
    int selectedCount() const;

    // Lays the rows out again in columns with sample size s: every row is measured anew.
    void relayout(int columns, int s);
    int columns() const { return columns_; }

signals:
    void selectAllRequested();
    void copyRequested();
    void popupRequested(const QPoint& globalPosition);
    void mouseMovedTo(const QPoint& position, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int columnWidth() const;

    PreviewCellDelegate& cells_;
    QStringListModel* rows_;
    int columns_ = 1;
    int sampleSize_ = 25;
};

} // namespace glyphscope
