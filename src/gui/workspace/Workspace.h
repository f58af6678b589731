#pragma once

#include "engine/fontdb/FontFilter.h"
#include "engine/imaging/ImageModel.h"
#include "gui/workspace/GSSettingsValues.h"
#include "gui/workspace/ImageFormSettings.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace glyphscope {

class DatabaseFile;
class MatchListModel;

// The state one search shares between the windows: the pictures and the sample, the match
// rows, the fonts and look of the previews, whether a run is going on, the open font database
// with its filter, and the settings the pages read. The frame creates it and hands it to every
// page and window; they keep their own controls and learn of each other's work only through
// its signals. It owns everything it holds.
class Workspace : public QObject {
    Q_OBJECT
public:
    // decimalSeparator: of the percentages in the match list (the user's).
    explicit Workspace(char decimalSeparator = '.', QObject* parent = nullptr);
    ~Workspace() override;

    // The pictures of the image page and the sample among them. Whoever changes them announces
    // it with announceImageLoaded() or announceSampleChosen().
    ImageModel& images() { return images_; }
    const ImageModel& images() const { return images_; }
    void announceImageLoaded();
    void announceSampleChosen();

    // The match list of the last run: its rows, their sorting and the wanted percentage.
    MatchListModel& matchList() const { return *matchList_; }
    // The direction of the next sort by percentage (`SizeSortOrder`; -1: highest first); the
    // match list's header flips it on every click.
    int& sizeSortOrder() { return sizeSortOrder_; }

    // True while a matching run is going on (`MatchRunning`); a run stops at its next check
    // once this is false.
    bool matchRunning() const { return matchRunning_; }
    void setMatchRunning(bool running);

    // The face the sample previews draw (`fsamplename`).
    const QString& sampleFaceName() const { return sampleFaceName_; }
    void setSampleFaceName(const QString& faceName);
    // The text of both font previews (`edsample`).
    const QString& sampleText() const { return sampleText_; }
    void setSampleText(const QString& text);
    // Text and background colours of both font previews.
    QColor sampleTextColour() const { return sampleTextColour_; }
    QColor sampleBackColour() const { return sampleBackColour_; }
    void setSampleTextColour(const QColor& colour);
    void setSampleBackColour(const QColor& colour);
    // Resource specs of the font files loaded for the previews (`PreviewFonts`).
    const QStringList& previewFonts() const { return previewFonts_; }
    void setPreviewFonts(const QStringList& specs);

    // The open CBase.DAT; null when it could be neither opened nor created.
    DatabaseFile* database() const { return database_.get(); }
    void setDatabase(std::unique_ptr<DatabaseFile> database);
    // The filter a "Database" run applies; every start begins with nothing excluded.
    const FontFilter& databaseFilter() const { return databaseFilter_; }
    void setDatabaseFilter(const FontFilter& filter);

    // The settings dialog's values, kept current by the frame while the dialog changes them.
    const GSSettingsValues& settings() const { return settings_; }
    void setSettings(const GSSettingsValues& values);

    // The main window's persisted values. The frame reads them when the window is first shown
    // (storedSettingsRestored) and writes them when it closes; the pages take their start
    // values from them and keep the values of their controls in them.
    ImageFormSettings& storedSettings() { return storedSettings_; }
    const ImageFormSettings& storedSettings() const { return storedSettings_; }
    void restoreStoredSettings(const ImageFormSettings& stored);

signals:
    // A picture was opened, captured or taken from the samples: the default image is new.
    void imageLoaded();
    // The image page chose a new sample (images().sampleBitmap).
    void sampleChosen();
    void matchRunningChanged(bool running);
    // The face, colours or text of the previews changed.
    void previewLookChanged();
    void sampleTextChanged(const QString& text);
    void previewFontsChanged();
    void databaseChanged();
    void databaseFilterChanged();
    void settingsChanged();
    void storedSettingsRestored();

private:
    ImageModel images_;
    MatchListModel* matchList_;
    int sizeSortOrder_ = -1;
    bool matchRunning_ = false;
    QString sampleFaceName_ = "Arial";
    QString sampleText_;
    QColor sampleTextColour_ = Qt::black;
    QColor sampleBackColour_ = Qt::white;
    QStringList previewFonts_;
    std::unique_ptr<DatabaseFile> database_;
    FontFilter databaseFilter_;
    GSSettingsValues settings_;
    ImageFormSettings storedSettings_;
};

} // namespace glyphscope
