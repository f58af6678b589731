/*
 * Shows the bitmap files of one folder as a wrapping grid of cells drawn by a private delegate:
 * each cell is a fixed-size thumbnail, with the file name cut to fit above it when titles are on.
 * setDirectory rebuilds all items from the folder and leaves nothing selected. fileAt and rowOf
 * translate between rows and files, since an item's text is the file name joined to the folder.
 */
#include "gui/imaging/CroppedList.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace glyphscope {

namespace {

constexpr int kTitleHeight = 14;
constexpr int kCellWidth = 80; // room for a title such as imgmod_001.BMP

// Draws an entry as its thumbnail with the file name above it (when titles are on).
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    // The list becomes the delegate's QObject parent, and titlesShown is read again at each size
    // and paint call.
    explicit ThumbnailDelegate(const CroppedList* list)
        : QStyledItemDelegate(const_cast<CroppedList*>(list)), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Every cell is 80 wide and 54 high, or 68 high with titles (50 + 4 + 14).
        return {kCellWidth,
                CroppedList::kThumbSize + 4 + (list_->titlesShown() ? kTitleHeight : 0)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // The picture keeps 4 pixels clear at the sides and 2 at the top and bottom.
        QRect pictureArea = option.rect.adjusted(4, 2, -4, -2);
        if (list_->titlesShown()) {
            QFont small = option.font;
            small.setPixelSize(kTitleHeight - 3);
            painter->setFont(small);
            painter->setPen(selected ? option.palette.highlightedText().color()
                                     : option.palette.text().color());
            const QRect title(option.rect.left(), option.rect.top(), option.rect.width(),
                              kTitleHeight);
            // Cut at the front: the end ("_011.BMP") is what tells the files apart.
            painter->drawText(title, Qt::AlignCenter,
                              painter->fontMetrics().elidedText(index.data().toString(),
                                                                Qt::ElideLeft, title.width()));
            // With titles on, the picture starts 2 pixels below the title row.
            pictureArea.setTop(title.bottom() + 2);
        }
        const QPixmap thumb = index.data(Qt::DecorationRole)
                                  .value<QIcon>()
                                  .pixmap(CroppedList::kThumbSize, CroppedList::kThumbSize);
        // The pixmap is scaled to fit and centred: a 50 x 25 pixmap in the 72 x 50 area used
        // without titles becomes 72 x 36 and sits 7 pixels down.
        const QSize size = thumb.size().scaled(pictureArea.size(), Qt::KeepAspectRatio);
        const QRect target(pictureArea.left() + (pictureArea.width() - size.width()) / 2,
                           pictureArea.top() + (pictureArea.height() - size.height()) / 2,
                           size.width(), size.height());
        painter->drawPixmap(target, thumb);
        painter->restore();
    }

private:
    const CroppedList* list_;
};

// A thumbnail at most 200 x 200 pixels, the picture shrunk to fit and never blended, so a
// single-pixel stroke stays visible.
QIcon thumbnailOf(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();
    // An unreadable file gets an empty icon but is still listed by name.
    if (image.isNull())
        return {};
    if (image.width() > 200 || image.height() > 200)
        image = image.scaled(200, 200, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

CroppedList::CroppedList(QWidget* parent) : QListWidget(parent) {
    setObjectName("thumb");
    setToolTip("List with cropped characters from modified image. Double-click on character to "
               "continue.");
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSpacing(kSpacing);
    // The delegate returns one size for every item, so uniform sizes hold.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Wrapping with Adjust reflows the cells to the width, so only vertical scrolling is needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new ThumbnailDelegate(this));
}

void CroppedList::setTitlesShown(bool shown) {
    titles_ = shown;
    // The items' size depends on the titles: the view lays them out again.
    doItemsLayout();
}

void CroppedList::setDirectory(const std::filesystem::path& folder) {
    folder_ = folder;
    clear();
    const QDir dir(QString::fromStdString(folder.string()));
    const QStringList names = dir.entryList({"*.bmp"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        new QListWidgetItem(thumbnailOf(dir.filePath(name)), name, this);
    }
    // No row is current and none selected.
    setCurrentRow(-1);
    clearSelection();
}

std::filesystem::path CroppedList::fileAt(int row) const {
    const QListWidgetItem* entry = item(row);
    if (!entry)
        return {};
    // The path is the folder joined to the item's text.
    return folder_ / entry->text().toStdString();
}

int CroppedList::rowOf(const std::string& fileName) const {
    const QList<QListWidgetItem*> found =
        findItems(QString::fromStdString(fileName), Qt::MatchExactly);
    return found.isEmpty() ? -1 : row(found.first());
}

int CroppedList::selectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void CroppedList::selectRow(int row) {
    setCurrentRow(row);
    if (QListWidgetItem* entry = item(row))
        scrollToItem(entry);
}

} // namespace glyphscope
