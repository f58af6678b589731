#pragma once

#include "matching/GlyphComparer.h"
#include "matching/MatchingRun.h"
#include "matching/ui/PreviewFontSlot.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <QWidget>

class QElapsedTimer;
class QTimer;
class QGroupBox;
class QLabel;

namespace glyphscope {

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
// run goes on in the window: the page's controls are read for every candidate and the window
// handles its events between candidates.
class RunPage : public QWidget {
    Q_OBJECT
public:
    RunPage(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);
    ~RunPage() override;

    QGroupBox* gbsamplechar;
    QLabel* sampleimage;
    FontSourceGroup* sources;
    SearchSettingsPanel* search;
    RunTaskLinks* links;
    CompareImagePanel* compare;
    SampleTextGroup* sampleText;
    // The colour under the cursor for the compare panel, sampled while the page is shown.
    QTimer* PickTmr;

    MatchListModel& matchList() const { return *model_; }
    FontSource source() const;
    // The folder of the "Folders" source (`dlgsearchfolder.Directory`).
    QString searchFolder() const { return searchFolder_; }
    void setSearchFolder(const QString& folder);
    // The font layer the sample preview loads its font file into.
    FontRegistry& previewRegistry() { return previewRegistry_; }

    // "Find"/"Stop" and F3.
    void btnstartstopClick();
    // Another source was selected.
    void cbsysytemClick();
    // The number of fonts of the source, the folder hints and the preview bar's enabling.
    void Updateinfo();
    void btnBrowseClick();
    void btnfilterClick();
    // Previews the selected row of the match list.
    void ListViewClick();
    // Repaints the sample preview with the current face, size, style, text and colours.
    void PaintBox2Paint();
    void ListViewDblClick();
    void acviewfontExecute();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* createLeftColumn();
    void connectControls();
    void connectWindow();
    void restoreStoredSettings();
    void showSample();
    void showDefaultImage();
    void sepercentageChange(int threshold);
    void sespeedChange(int mode);

    MatchingRunSource sourceForRun() const;
    void runSelectedSource();
    void setRunControlsEnabled(bool enabled);
    void endOfRun(const QElapsedTimer& clock);
    Workspace& workspace_;
    PageHost& host_;
    QString searchFolder_;

    FontRegistry runRegistry_;
    GlyphComparer comparer_;
    FontRegistry previewRegistry_;
    TextRenderer previewText_;
    PreviewFontSlot previewFont_;
    std::string canvasFaceName_; // the window canvas's face, which face-name lookups start from

    MatchListModel* model_;
    int runsInProgress_ = 0;        // runs on the stack (a stopped one ends at its next check)
    bool startAfterUnwind_ = false; // "Find" pressed while a stopped run was still ending
};

} // namespace glyphscope
