/*
 * Keeps the state the pages share and sends the Qt signal for each change. Image changes are
 * forwarded to ImageModel, and a signal is sent only when a picture or mark could have changed.
 * Setters compare with the stored value first and stay silent on equality. Database changes send
 * databaseChanged before the damage check, so damagedDatabaseOpened always follows it.
 */
#include "gui/workspace/Workspace.h"

#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "gui/workspace/MatchListModel.h"

namespace glyphscope {

namespace {

// Runs on leaving a scope, however it is left.
template <typename Action> class AtScopeEnd {
public:
    // Runs the action in the destructor, so updateDatabase announces the write even when update
    // throws. Copying is deleted so the action runs once.
    explicit AtScopeEnd(Action action) : action_(std::move(action)) {}
    ~AtScopeEnd() { action_(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Action action_;
};

} // namespace

Workspace::Workspace(char decimalSeparator, QObject* parent)
    : QObject(parent), matchList_(new MatchListModel(decimalSeparator, this)) {
    images_.FWhiteback = 255;
    images_.ToBlackApplied = false;
    // The settings dialog's wanted percentage colours the list as it is drawn.
    matchList_->setWantedPercentage([this] { return settings_.sepercentage; });
}

Workspace::~Workspace() = default;

void Workspace::loadImage(const Bitmap& picture, const std::string& fileName, bool restartUndo) {
    // The name and picture are set before the signals, and imageLoaded comes last, so its
    // listeners see both pictures already changed.
    images_.ImageFileName = fileName;
    images_.setNewPicture(picture);
    if (restartUndo)
        images_.restartModifiedUndo();
    emit defaultImageChanged();
    emit modifiedImageChanged();
    emit imageLoaded();
}

void Workspace::clearPictures() {
    images_.clearPictures();
    emit defaultImageChanged();
    emit modifiedImageChanged();
}

void Workspace::takeScreenCrop(const Bitmap& captured) {
    // The undo entry is pushed before the crop, so Ctrl+Z brings back the picture as it was before
    // the capture.
    images_.PushModifiedUndo();
    images_.takeScreenCrop(captured);
    emit modifiedImageChanged();
}

bool Workspace::resizeDefault(int scalePercent, int angleDegrees) {
    // On false nothing changed, so no signal is sent.
    if (!images_.resizeDefault(scalePercent, angleDegrees))
        return false;
    emit defaultImageChanged();
    return true;
}

bool Workspace::rotateDefault(int angleDegrees, int scalePercent) {
    if (!images_.rotateDefault(angleDegrees, scalePercent))
        return false;
    emit defaultImageChanged();
    return true;
}

void Workspace::restoreOriginal() {
    images_.restoreOriginal();
    emit defaultImageChanged();
}

void Workspace::applyDefault() {
    images_.applyDefault();
    emit modifiedImageChanged();
}

void Workspace::adjustColours(const ColourPositions& positions) {
    images_.adjustColours(positions);
    emit modifiedImageChanged();
}

void Workspace::startColourMove(ColourSlider slider) {
    images_.startColourMove(slider);
}

void Workspace::endColourRun() {
    images_.endColourRun();
}

void Workspace::applyTool(ModifiedImageTool tool) {
    // The state is recorded before the tool runs, because on an empty picture only the "To Black"
    // mark can change; toBlack there still sends the signal.
    const bool wasEmpty = images_.modifiedImage.empty();
    const bool wasBlack = images_.ToBlackApplied;
    switch (tool) {
    case ModifiedImageTool::ToBlack:
        images_.toBlack();
        break;
    case ModifiedImageTool::AutoClean:
        images_.autoClean();
        break;
    case ModifiedImageTool::Invert:
        images_.invertColours();
        break;
    case ModifiedImageTool::Grayscale:
        images_.grayscale();
        break;
    case ModifiedImageTool::EdgeDetect:
        images_.edgeDetect();
        break;
    case ModifiedImageTool::AntiAlias:
        images_.antiAlias();
        break;
    }
    // On an empty picture a tool changes nothing but, for "To Black", the mark.
    if (!wasEmpty || images_.ToBlackApplied != wasBlack)
        emit modifiedImageChanged();
}

void Workspace::undoModified() {
    // The stack is checked before undo, so an empty history sends no signal.
    const bool nothingToUndo = images_.ModifiedUndo.empty();
    images_.undo();
    if (!nothingToUndo)
        emit modifiedImageChanged();
}

void Workspace::startBackgroundClearing() {
    images_.enterBackgroundButton();
}

bool Workspace::stepBackground(bool minus) {
    if (!(minus ? images_.backgroundMinus() : images_.backgroundPlus()))
        return false;
    emit modifiedImageChanged();
    return true;
}

void Workspace::grab(GrabTarget target, int x, int y, int rangePosition,
                     const FloodFillProgress& progress,
                     std::chrono::steady_clock::time_point startTime) {
    // A grab can change both pictures, so both are announced.
    images_.grab(target, x, y, rangePosition, progress, startTime);
    emit defaultImageChanged();
    emit modifiedImageChanged();
}

void Workspace::restoreDefaultAfterGrab() {
    // A signal is sent only when an undo entry was actually popped.
    if (images_.PopDefaultUndo())
        emit defaultImageChanged();
}

void Workspace::keepSampleSource() {
    images_.keepSampleSource();
    emit modifiedImageChanged();
}

void Workspace::chooseSample(const Bitmap& chosen, int resizeSetting) {
    // The sample as matching compares it tells whether the user chose the same one again.
    const Bitmap before = images_.sampleBitmap;
    images_.chooseSample(chosen, resizeSetting);
    // A different sample resets the search character to 0. setSearchCharacter signals only if it
    // was not already 0. sampleChosen is sent either way.
    if (images_.sampleBitmap != before)
        setSearchCharacter(0);
    emit sampleChosen();
}

void Workspace::setSearchCharacter(char32_t character) {
    if (character == searchCharacter_)
        return;
    searchCharacter_ = character;
    emit searchCharacterChanged(character);
}

void Workspace::sortMatchList(MatchColumn clickedHeader) {
    matchList_->sortRows(sortState_.headerClicked(clickedHeader));
}

void Workspace::setMatchRunning(bool running) {
    if (running == matchRunning_)
        return;
    matchRunning_ = running;
    emit matchRunningChanged(running);
}

void Workspace::setSampleFaceName(const QString& faceName) {
    if (faceName == sampleFaceName_)
        return;
    sampleFaceName_ = faceName;
    emit previewLookChanged();
}

void Workspace::setSampleText(const QString& text) {
    if (text == sampleText_)
        return;
    sampleText_ = text;
    // sampleTextChanged comes before previewLookChanged.
    emit sampleTextChanged(text);
    emit previewLookChanged();
}

void Workspace::setSampleTextColour(const QColor& colour) {
    if (colour == sampleTextColour_)
        return;
    sampleTextColour_ = colour;
    emit previewLookChanged();
}

void Workspace::setSampleBackColour(const QColor& colour) {
    if (colour == sampleBackColour_)
        return;
    sampleBackColour_ = colour;
    emit previewLookChanged();
}

void Workspace::setPreviewFonts(const QStringList& specs) {
    if (specs == previewFonts_)
        return;
    previewFonts_ = specs;
    emit previewFontsChanged();
}

void Workspace::setDatabase(std::unique_ptr<DatabaseFile> database) {
    database_ = std::move(database);
    // databaseChanged comes before the damage check. A null database also clears any earlier
    // damage text.
    emit databaseChanged();
    checkOpenedDatabase();
}

void Workspace::checkOpenedDatabase() {
    // Cleared first, so a missing, unreadable or sound database leaves no damage text and sends no
    // signal.
    databaseDamage_.clear();
    if (!database_)
        return;
    RecordTally tally;
    try {
        tally = tallyRecords(*database_);
    } catch (const Error&) {
        return; // a file that cannot be read says so to whoever reads it next
    }
    if (!tally.anyDamaged())
        return;
    databaseDamage_ = QString::fromStdString(damagedDatabaseText(database_->path(), tally));
    emit damagedDatabaseOpened(databaseDamage_);
}

void Workspace::updateDatabase(const std::function<void(DatabaseFile&)>& update) {
    // With no database, update does not run and no signal is sent.
    if (!database_)
        return;
    // A stopped or failed write may still have changed the file.
    const AtScopeEnd announce([this] { emit databaseChanged(); });
    update(*database_);
}

void Workspace::databaseWritten() {
    emit databaseChanged();
}

void Workspace::followReplacedDatabase() {
    // The damage check repeats only when the file was actually reopened.
    if (database_ && database_->reopenIfReplaced()) {
        emit databaseChanged();
        checkOpenedDatabase();
    }
}

MatchingRunSource Workspace::searchSource(FontSource kind, const std::string& folder,
                                          bool includeSubfolders) const {
    MatchingRunSource source;
    source.kind = kind;
    source.folder = folder;
    source.includeSubfolders = includeSubfolders;
    // The source holds pointers to this workspace's database and filter, so it depends on both
    // staying in place while it is used. filterActive is computed once, here.
    source.database = database_.get();
    source.filter = &databaseFilter_;
    source.filterActive = databaseFilter_.computeFilterActive();
    return source;
}

void Workspace::setDatabaseFilter(const FontFilter& filter) {
    if (filter == databaseFilter_)
        return;
    databaseFilter_ = filter;
    emit databaseFilterChanged();
}

void Workspace::setSettings(const GSSettingsValues& values) {
    if (values == settings_)
        return;
    settings_ = values;
    emit settingsChanged();
}

void Workspace::restoreStoredSettings(const ImageFormSettings& stored) {
    storedSettings_ = stored;
    emit storedSettingsRestored();
}

void Workspace::updateStoredSettings(const std::function<void(ImageFormSettings&)>& update) {
    // Editing a copy means a callback that changes nothing sends nothing, and a throwing callback
    // leaves storedSettings_ unchanged.
    ImageFormSettings updated = storedSettings_;
    update(updated);
    if (updated == storedSettings_)
        return;
    storedSettings_ = std::move(updated);
    emit storedSettingsChanged();
}

} // namespace glyphscope
