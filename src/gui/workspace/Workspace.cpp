#include "gui/workspace/Workspace.h"

#include "engine/fontdb/DatabaseFile.h"
#include "gui/workspace/MatchListModel.h"

namespace glyphscope {

Workspace::Workspace(char decimalSeparator, QObject* parent)
    : QObject(parent), matchList_(new MatchListModel(decimalSeparator, this)) {
    images_.FWhiteback = 255;
    images_.ToBlackApplied = false;
    // The settings dialog's wanted percentage colours the list as it is drawn.
    matchList_->setWantedPercentage([this] { return settings_.sepercentage; });
}

Workspace::~Workspace() = default;

void Workspace::announceImageLoaded() {
    emit imageLoaded();
}

void Workspace::announceSampleChosen() {
    emit sampleChosen();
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
    emit sampleTextChanged(text);
    emit previewLookChanged();
}

void Workspace::setSampleTextColour(const QColor& colour) {
    sampleTextColour_ = colour;
    emit previewLookChanged();
}

void Workspace::setSampleBackColour(const QColor& colour) {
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
    emit databaseChanged();
}

void Workspace::setDatabaseFilter(const FontFilter& filter) {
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

} // namespace glyphscope
