#pragma once

#include "fontdb/FontFilter.h"
#include "matching/GlyphComparer.h"
#include "matching/MatchingRun.h"
#include "matching/ui/PreviewFontSlot.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <QWidget>

class QElapsedTimer;
class QGroupBox;
class QLabel;

namespace glyphscope {

class CompareImagePanel;
class FontSourceGroup;
class MatchListModel;
class RunTaskLinks;
class SampleTextGroup;
class SearchSettingsPanel;
class TImageForm;

// Page 2 of the main window, built into its Run container: the sample, the font source, the
// search settings and "Find", the match list with the sample preview, and the default image
// to pick preview colours from. A run goes on in the window: the page's controls are read for
// every candidate and the window handles its events between candidates.
class RunPage : public QWidget {
    Q_OBJECT
public:
    explicit RunPage(TImageForm& form);
    ~RunPage() override;

    // The database filter that a "Database" run applies (the filter window's); without one the
    // page's own filter, as every program start has it: nothing excluded.
    void setDatabaseFilter(const FontFilter* filter);

    QGroupBox* gbsamplechar;
    QLabel* sampleimage;
    FontSourceGroup* sources;
    SearchSettingsPanel* search;
    RunTaskLinks* links;
    CompareImagePanel* compare;
    SampleTextGroup* sampleText;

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* createLeftColumn();
    void connectControls();
    void connectWindow();
    void restoreStoredSettings();
    void showSample();
    void showDefaultImage();
    void sepercentageChange(int threshold);
    void sespeedChange(int mode);
    void openDatabaseWizard();

    MatchingRunSource sourceForRun() const;
    void runSelectedSource();
    void setRunControlsEnabled(bool enabled);
    void endOfRun(const QElapsedTimer& clock);
    void hideBalloons();
    void showBalloonAt(QWidget* control, const QString& title, const QString& text, int ms);

    TImageForm& form_;
    FontFilter startFilter_;
    const FontFilter* databaseFilter_ = &startFilter_;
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
    bool storedSettingsRestored_ = false;
};

} // namespace glyphscope
