#pragma once

#include "engine/fontdb/FontFilter.h"
#include "engine/imaging/ImageModel.h"
#include "engine/matching/MatchingRun.h"
#include "gui/workspace/GSSettingsValues.h"
#include "gui/workspace/ImageFormSettings.h"
#include "gui/workspace/MatchListSorting.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace glyphscope {

class DatabaseFile;
class MatchListModel;

// The buttons of the image page that each remake the modified image in one step.
enum class ModifiedImageTool { ToBlack, AutoClean, Invert, Grayscale, EdgeDetect, AntiAlias };

// The state one search shares between the windows: the pictures and the sample, the match
// rows, the fonts and look of the previews, whether a run is going on, the open font database
// with its filter, and the settings the pages read. The frame creates it and hands it to every
// page and window. Everyone reads it; it changes only through the named methods below, and
// each of them announces what it changed with one signal (none when nothing changed), so the
// windows that show a part of it stay current without knowing who changed it.
class Workspace : public QObject {
    Q_OBJECT
public:
    // decimalSeparator: of the percentages in the match list (the user's).
    explicit Workspace(char decimalSeparator = '.', QObject* parent = nullptr);
    ~Workspace() override;

    // The pictures of the image page, the undo history and the sample among them.
    const ImageModel& images() const { return images_; }

    // A picture opened, captured or taken from the samples (imageLoaded, and both pictures
    // change). restartUndo: the undo history starts afresh with it.
    void loadImage(const Bitmap& picture, const std::string& fileName, bool restartUndo);
    // Every picture emptied, before a capture fills them again.
    void clearPictures();
    // A part of the screen cut out over the modified image, with an undo entry first.
    void takeScreenCrop(const Bitmap& captured);
    // The resize or rotate slider moved; false (and no change) before anything was opened.
    // Throws Error when the picture cannot be remade.
    bool resizeDefault(int scalePercent, int angleDegrees);
    bool rotateDefault(int angleDegrees, int scalePercent);
    void restoreOriginal();
    void applyDefault();
    void adjustColours(const ColourPositions& positions);
    // The user moves a colour slider, before adjustColours shows the move: the first move of
    // the slider's run keeps an undo entry, so the run undoes in one step; no picture changes.
    // endColourRun: the handle was let go, the next move starts a new step.
    void startColourMove(ColourSlider slider);
    void endColourRun();
    // Throws Error when the tool refuses the picture (its undo entry stays).
    void applyTool(ModifiedImageTool tool);
    // Ctrl+Z on the modified image.
    void undoModified();
    // The mouse entered a background button: the clearing starts from the picture as it is.
    // It keeps an undo entry and changes no picture.
    void startBackgroundClearing();
    // Background minus or plus; false (and no change) on an empty modified image.
    bool stepBackground(bool minus);
    // A click on a picture grabs the characters of the colour range there.
    void grab(GrabTarget target, int x, int y, int rangePosition,
              const FloodFillProgress& progress = {},
              std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now());
    // The default image shown grey during a grab comes back.
    void restoreDefaultAfterGrab();
    // Before "Crop Chars" and add image: the modified image kept whole as the sample source.
    void keepSampleSource();
    // The chosen cropped character becomes the sample (sampleChosen). The character to search
    // was given for the sample before: it is cleared unless the very same sample is chosen again.
    void chooseSample(const Bitmap& chosen, int resizeSetting);
    // The character the sample shows, which a search looks for (the Run page's codepoint); 0
    // while the user has not given it for this sample.
    char32_t searchCharacter() const { return searchCharacter_; }
    void setSearchCharacter(char32_t character);

    // The match list of the last run: its rows and their sorting. It is a Qt model and tells
    // its views of every change itself.
    MatchListModel& matchList() const { return *matchList_; }
    // A click on a header of the match list sorts the rows as it asks.
    void sortMatchList(MatchColumn clickedHeader);
    // The direction of the next sort by percentage (`SizeSortOrder`; -1: highest first).
    int sizeSortOrder() const { return sortState_.sizeSortOrder(); }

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
    const DatabaseFile* database() const { return database_.get(); }
    void setDatabase(std::unique_ptr<DatabaseFile> database);
    // Writes to the open database (a build put in place, fonts added): update runs on it, and
    // databaseChanged follows however update ends. Nothing runs when no database is open.
    void updateDatabase(const std::function<void(DatabaseFile&)>& update);
    // The same for a write that runs on another thread (an add in the background): the open
    // database, written until the work ends, when the caller says so with databaseWritten(),
    // which sends databaseChanged. Null when no database is open.
    DatabaseFile* lendDatabaseForWriting() { return database_.get(); }
    void databaseWritten();
    // The open database follows a file a build elsewhere (the command line) put in its place;
    // databaseChanged when it did. Throws Error when the new file cannot be opened.
    void followReplacedDatabase();
    // What is wrong with the open database, as found when it was opened (the engine's words,
    // without how to rebuild it); empty for a sound one.
    const QString& databaseDamage() const { return databaseDamage_; }
    // A run's font source of this kind, with the open database, its filter and the list's
    // decimal separator. The run reads the database on its own thread, and follows a file put
    // in its place there as well.
    MatchingRunSource searchSource(FontSource kind, const std::string& folder,
                                   bool includeSubfolders) const;
    // The filter a "Database" run applies; every start begins with nothing excluded.
    const FontFilter& databaseFilter() const { return databaseFilter_; }
    void setDatabaseFilter(const FontFilter& filter);

    // The settings dialog's values, kept current by the frame while the dialog changes them.
    const GSSettingsValues& settings() const { return settings_; }
    void setSettings(const GSSettingsValues& values);

    // The main window's persisted values. The frame reads them when the window is first shown
    // (storedSettingsRestored) and writes them when it closes; the pages take their start
    // values from them and keep the values of their controls in them.
    const ImageFormSettings& storedSettings() const { return storedSettings_; }
    void restoreStoredSettings(const ImageFormSettings& stored);
    // One or more values changed in place (storedSettingsChanged when any did).
    void updateStoredSettings(const std::function<void(ImageFormSettings&)>& update);

signals:
    // A picture was opened, captured or taken from the samples: the default image is new.
    void imageLoaded();
    // images().defaultImage changed.
    void defaultImageChanged();
    // images().modifiedImage or its "To Black" mark changed.
    void modifiedImageChanged();
    // A new sample was chosen (images().sampleBitmap).
    void sampleChosen();
    // searchCharacter() changed.
    void searchCharacterChanged(char32_t character);
    void matchRunningChanged(bool running);
    // The face, colours or text of the previews changed.
    void previewLookChanged();
    void sampleTextChanged(const QString& text);
    void previewFontsChanged();
    // Another database was opened, or the open one was written.
    void databaseChanged();
    // A damaged database was opened (at the start, or put in place of the open one): sent once
    // for each such file, after databaseChanged, with databaseDamage().
    void damagedDatabaseOpened(const QString& damage);
    void databaseFilterChanged();
    void settingsChanged();
    void storedSettingsRestored();
    void storedSettingsChanged();

private:
    // Reads the database just opened through and announces its damage.
    void checkOpenedDatabase();

    ImageModel images_;
    char32_t searchCharacter_ = 0;
    MatchListModel* matchList_;
    MatchListSortState sortState_;
    bool matchRunning_ = false;
    QString sampleFaceName_ = "Arial";
    QString sampleText_;
    QColor sampleTextColour_ = Qt::black;
    QColor sampleBackColour_ = Qt::white;
    QStringList previewFonts_;
    std::unique_ptr<DatabaseFile> database_;
    QString databaseDamage_;
    FontFilter databaseFilter_;
    GSSettingsValues settings_;
    ImageFormSettings storedSettings_;
};

} // namespace glyphscope
