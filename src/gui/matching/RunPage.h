#pragma once

#include "engine/matching/MatchingRun.h"
#include "engine/search/SearchPipeline.h"
#include "gui/matching/PreviewFontSlot.h"
#include "gui/matching/RunSettingsSnapshot.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <vector>

class QTimer;
class QGroupBox;
class QLabel;

namespace glyphscope {

class BackgroundJob;
class CompareImagePanel;
class FontSourceGroup;
class MatchListModel;
class PageHost;
class RunTaskLinks;
class SampleTextGroup;
class SearchSettingsPanel;
class Workspace;

// Page 2 of the main window: the sample, the font source, the search settings and "Find", the
// match list with the sample preview, and the default image to pick preview colours from. A
// run is the engine's search, refined stage included, beside the window on threads of its own:
// the page's controls reach it through a snapshot of the settings that the page keeps current,
// its rows and progress come back to the window as they are found, and its ranked list when it
// ends.
class RunPage : public QWidget {
    Q_OBJECT
public:
    RunPage(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);
    ~RunPage() override;

    MatchListModel& matchList() const { return *model_; }
    FontSource source() const;
    // The font source, as if its radio button were clicked.
    void chooseSource(FontSource source);
    // The folder of the "Folders" source (`dlgsearchfolder.Directory`).
    QString searchFolder() const { return searchFolder_; }
    void setSearchFolder(const QString& folder);
    // The font layer the sample preview loads its font file into.
    FontRegistry& previewRegistry() { return previewRegistry_; }

    // "Find"/"Stop" and F3. A run goes on after the click returns.
    void btnstartstopClick();
    // A run (perhaps a stopped one that is still ending) is going on beside the window.
    bool runInProgress() const;
    // Another source was selected.
    void cbsysytemClick();
    // The number of fonts of the source, the folder hints and the preview bar's enabling.
    void Updateinfo();
    // Counts a folder's font files on a job of its own (a tree can take long), showing the
    // count when it is done; a newer count takes the place of one still running.
    void countFolderFonts(const MatchingRunSource& source);
    void btnBrowseClick();
    void btnfilterClick();
    // Previews the selected row of the match list.
    void ListViewClick();
    // Repaints the sample preview with the current face, size, style, text and colours.
    void PaintBox2Paint();
    void ListViewDblClick();
    void acviewfontExecute();

signals:
    // "View filtered fonts": the matches side by side. installedFonts: the rows name
    // installed fonts rather than font files.
    void showPreviewRequested(bool installedFonts);
    // "Save filtered fonts".
    void saveMatchListRequested();
    // "Copy font files" or Ctrl+C in the list: the files of these rows of the match list.
    void copyFontsRequested(const std::vector<int>& rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* createLeftColumn();
    void connectControls();
    void connectWindow();
    void connectRun();
    void restoreStoredSettings();
    void showSample();
    void showDefaultImage();
    void sepercentageChange(int threshold);
    void sespeedChange(int mode);

    MatchingRunSource sourceForRun() const;
    // The settings a run reads, as the controls show them now.
    SearchSettings searchSettings() const;
    void updateRunSettings();
    // The search the controls ask for, over the sample the image page chose.
    SearchRequest searchRequest() const;
    void runSelectedSource();
    // The threshold rows are listed at while the run goes on.
    int listThreshold() const;
    void rowFound(const MatchRow& row);
    void runEnded();
    void setRunControlsEnabled(bool enabled);
    void endOfRun(const QElapsedTimer& clock);
    Workspace& workspace_;
    PageHost& host_;
    QGroupBox* gbsamplechar;
    QLabel* sampleimage;
    FontSourceGroup* sources;
    SearchSettingsPanel* search;
    RunTaskLinks* links;
    CompareImagePanel* compare;
    SampleTextGroup* sampleText;
    // The colour under the cursor for the compare panel, sampled while the page is shown.
    QTimer* PickTmr;
    QString searchFolder_;

    FontRegistry runRegistry_; // counts the installed fonts for the source label
    FontRegistry previewRegistry_;
    TextRenderer previewText_;
    PreviewFontSlot previewFont_;
    std::string canvasFaceName_; // the window canvas's face, which face-name lookups start from

    MatchListModel* model_;
    RunSettingsSnapshot runSettings_;
    BackgroundJob* run_;                   // runs the search; running until it has ended
    BackgroundJob* folderCount_ = nullptr; // the latest count of the folder searched
    std::optional<SearchResult> result_;   // the search's ranked list, handed over as it ends
    QElapsedTimer runClock_;               // since the click that started it
    bool startAfterUnwind_ = false;        // "Find" pressed while a stopped run was still ending
    bool refinedOrder_ = false;            // the list holds the refined ranking's order
};

} // namespace glyphscope
