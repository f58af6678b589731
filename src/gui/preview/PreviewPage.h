#pragma once

#include "gui/preview/PreviewCellPainter.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;

namespace glyphscope {

class BackgroundJob;
class FontFileActions;
class PageHost;
class PicturePane;
class PreviewCellDelegate;
class PreviewFontList;
class TForm2;
class Tmanagedlg;
class Workspace;

// Page 3 of the main window (`Multipreview`): many fonts side by side in the list `fontbox`,
// one to eight columns (`col1` .. `col8`), the sample size (`SliderFont`), and the picture pane,
// which stands beside the list, where it covers no cell, until the user drags it over it. The list
// is filled from the match list ("View filtered fonts") or with the font files of a folder ("Fonts
// Preview" menu). Each visible cell loads its font file privately while it is drawn. The page also
// holds the font file commands and their dialogs.
class PreviewPage : public QWidget {
    Q_OBJECT
public:
    PreviewPage(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);
    ~PreviewPage() override;

    // Where "Browse folders" takes its folder from; the folder dialog by default.
    std::function<QString(const QString& title, const QString& start)> chooseFontFolder;

    // View filtered fonts: the match list's rows, face names when the search was over the
    // installed fonts (systemSource), else their files; the fonts that can draw the sample
    // text first, those that lack its characters after them.
    void lbviewallClick(bool systemSource);
    // "Save filtered fonts": the match list written to a file the user names.
    void saveMatchList();
    // The font files of these rows of the match list copied to a folder the user chooses.
    void copyFonts(const std::vector<int>& matchRows);
    // "System fonts" (the system fonts folder and its subfolders) and "Browse folders".
    void Windowsfonts1Click();
    void mnbrowseClick();
    // Fills the list with the font files of folder (and its subfolders when subfolders). The
    // folders are walked beside the window, which stays usable; the list is filled once the
    // walk is done, and a listing asked for meanwhile is passed over.
    void listFontFolder(const std::filesystem::path& folder, bool subfolders);

    void col1Click();
    void SliderFontChanged();
    void fontboxClick();
    void fontboxDblClick();
    void selectAllRows();
    void accopyExecute();
    void accustomExecute();

    int columnCount() const;
    // The score a row's header shows: the one its match row is ranked by, "87.50%"; empty for
    // a row of a folder listing.
    QString percentageOfRow(int row) const;
    // Whether the rows are face names of installed fonts.
    bool systemRows() const { return systemRows_; }

signals:
    // A folder listing fills the list: the Run page's source becomes "Folders".
    void folderListingStarted();

private:
    QWidget* createScrollPanel();
    void connectControls();
    void connectActions();
    void restoreStoredSettings();
    // matchRows: the match row each row shows (none for a folder listing).
    void fillRows(const QStringList& rows, bool systemRows,
                  std::vector<std::size_t> matchRows = {});
    void stopOrdering();
    // The match row a row shows, while it is there.
    std::optional<std::size_t> matchOfRow(int row) const;
    void listingEnded();
    void relayout();
    void followMouse(const QPoint& position, Qt::KeyboardModifiers modifiers);
    void loadPanePicture();
    // The pane beside the list, in the page's layout; or out of it, where the user puts it.
    void dockPane();
    void floatPane();
    PreviewPaintSettings paintSettings() const;

    Workspace& workspace_;
    PageHost& host_;
    QWidget* ScrollPanel1;
    std::array<QToolButton*, 8> col;
    QButtonGroup* columnButtons;
    QHBoxLayout* listRow_; // the list, the docked pane and the size slider
    QSlider* SliderFont;
    QLabel* lbFontSize;
    PreviewFontList* fontbox;
    PicturePane* pan;
    QMenu* Popcopy;
    QAction* mnselectall;
    QTimer* picktmr2;
    Tmanagedlg* managedlg;
    TForm2* Form2;
    FontFileActions* fileActions;
    FontRegistry registry_;
    TextRenderer text_;
    PreviewCellPainter cells_;
    PreviewCellDelegate* delegate_;
    bool systemRows_ = false;
    bool paneDocked_ = false;
    BackgroundJob* listing_;
    QStringList listedFiles_;            // what the folder listing found
    BackgroundJob* ordering_ = nullptr;  // the match rows' order being worked out
    std::vector<std::size_t> matchRows_; // the match row each row shows
};

} // namespace glyphscope
