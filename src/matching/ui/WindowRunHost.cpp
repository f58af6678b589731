/*
 * Connects a matching run to the window. Settings are read from the Run page's controls for each
 * candidate. Progress goes to the page host's gauge, new rows go to the workspace's match list,
 * and the two notices appear as a message box or a balloon.
 */
#include "matching/ui/WindowRunHost.h"

#include "matching/ui/FontSourceGroup.h"
#include "matching/ui/RunPage.h"
#include "matching/ui/SearchSettingsPanel.h"
#include "workspace/MatchListModel.h"
#include "workspace/PageHost.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace glyphscope {

namespace {

// How long, in milliseconds, the filter notice balloon stays up.
constexpr int kFilterBalloonMs = 3000;

} // namespace

// Read anew for each candidate, so a threshold or mode changed during a run applies from the next
// candidate on.
CompareSettings WindowRunHost::candidateSettings() {
    const SearchSettingsPanel& search = *page_.search;
    CompareSettings settings;
    settings.codepoint = char32_t(search.secodepoint->value());
    settings.mode = search.sespeed->value();
    settings.bold = search.chrbold->isChecked();
    settings.italic = search.chritalic->isChecked();
    settings.toBlackApplied = workspace_.images().ToBlackApplied;
    settings.threshold = search.sepercentage->value();
    return settings;
}

bool WindowRunHost::symbolFontsWanted() {
    return page_.search->cbsymbols->isChecked();
}

bool WindowRunHost::continueRun() {
    // Pending events run here, and a "Stop" click or a close among them can change the workspace's
    // running state. That state is read only after they have run, so the run sees a stop before
    // its next candidate.
    QCoreApplication::processEvents();
    return workspace_.matchRunning();
}

void WindowRunHost::progressRange(int maximum) {
    host_.setGaugeRange(maximum);
}

void WindowRunHost::progressPosition(int position) {
    host_.setGaugePosition(position);
}

void WindowRunHost::rowAdded(const MatchRow& row) {
    workspace_.matchList().append(row);
}

void WindowRunHost::noFontFiles(const std::string& folder) {
    QMessageBox::information(&page_, QCoreApplication::applicationName(),
                             "There is no font files in " + QString::fromStdString(folder) +
                                 " folder!");
}

void WindowRunHost::databaseFilterActive() {
    host_.showBalloonAt(page_.sources->btnfilter, "Database filter status",
                        "Database filter is activated!", kFilterBalloonMs);
}

} // namespace glyphscope
