#include "matching/ui/WindowRunHost.h"

#include "app/BalloonHint.h"
#include "app/ImageForm.h"
#include "matching/ui/FontSourceGroup.h"
#include "matching/ui/MatchListModel.h"
#include "matching/ui/RunPage.h"
#include "matching/ui/SearchSettingsPanel.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace glyphscope {

namespace {

constexpr int kFilterBalloonMs = 3000;

} // namespace

CompareSettings WindowRunHost::candidateSettings() {
    const SearchSettingsPanel& search = *page_.search;
    CompareSettings settings;
    settings.codepoint = char32_t(search.secodepoint->value());
    settings.mode = search.sespeed->value();
    settings.bold = search.chrbold->isChecked();
    settings.italic = search.chritalic->isChecked();
    settings.toBlackApplied = form_.images.ToBlackApplied;
    settings.threshold = search.sepercentage->value();
    return settings;
}

bool WindowRunHost::symbolFontsWanted() {
    return page_.search->cbsymbols->isChecked();
}

bool WindowRunHost::continueRun() {
    QCoreApplication::processEvents();
    return form_.MatchRunning != 0;
}

void WindowRunHost::progressRange(int maximum) {
    form_.Gauge1->setRange(0, maximum);
}

void WindowRunHost::progressPosition(int position) {
    form_.Gauge1->setValue(position);
}

void WindowRunHost::rowAdded(const MatchRow& row) {
    page_.matchList().append(row);
}

void WindowRunHost::noFontFiles(const std::string& folder) {
    QMessageBox::information(&page_, QCoreApplication::applicationName(),
                             "There is no font files in " + QString::fromStdString(folder) +
                                 " folder!");
}

void WindowRunHost::databaseFilterActive() {
    QWidget* button = page_.sources->btnfilter;
    form_.BalloonHint1->showBalloon(
        button->mapToGlobal(QPoint(button->width() / 2, button->height())),
        "Database filter status", "Database filter is activated!", kFilterBalloonMs);
}

} // namespace glyphscope
