#pragma once

#include "engine/fontdb/FontFilter.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace glyphscope {

class BackgroundJob;
class FilterWeightPanel;
class PageHost;
class Workspace;

// "Database Filter": four pages (families, styles and weights, types, summary) whose check
// boxes and sliders are the filter a "Database" run applies. Every change goes to the
// workspace at once. The window lives as long as the program and keeps its settings while
// hidden; it closes only through "Set Filter" or "Close".
class Tformfilter : public QDialog {
    Q_OBJECT
public:
    enum PageIndex { ImageLoad = 0, pgcompare = 1, Run = 2, Multipreview = 3 };

    Tformfilter(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);

    // Where the "Database filter is activated!" balloon points: the control that asked for
    // the filter (none: the program icon).
    void setBalloonAnchor(const QWidget* anchor) { balloonAnchor_ = anchor; }

    QCheckBox* box(const char* name) const;
    int activePage() const;
    // Whether the last close left anything excluded (`FilterActive`); false while shown.
    bool filterActive() const { return FilterActive; }

    void nextClicked();
    void WizardFinishButtonClick();
    void WizardCancelButtonClick();
    void btnresetallClick();
    // "Calculate number of fonts": counted beside the window, which stays responsive; lbtotal
    // shows the count once it is done.
    void JvXPButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    QWidget* createGroupPage(FilterGroup group, const char* title);
    QWidget* createStylePage();
    QWidget* createSummaryPage();
    void boxClicked(int index);
    void showPage(int page);
    void updateButtons();
    void refreshSummary();
    void showFilter();
    void publish();
    void countEnded();

    Workspace& workspace_;
    PageHost& host_;
    // The sixteen boxes, in the order of kFilterBoxes.
    std::array<QCheckBox*, kFilterBoxes.size()> boxes{};
    QStackedWidget* pages;
    QLabel* header;
    FilterWeightPanel* weights;
    QLabel* lbexfam;
    QLabel* lbexsty;
    QLabel* lbextyp;
    QLabel* lbweight;
    QLabel* lbtotal;
    QProgressBar* progres;
    QPushButton* btncalculate;
    QPushButton* btnresetall;
    QPushButton* btnback;
    QPushButton* btnnext;
    QPushButton* btnfinish;
    QPushButton* btncancel;
    FontFilter filter_;
    QPointer<const QWidget> balloonAnchor_;
    bool FilterActive = false;
    bool closeAllowed_ = false;
    BackgroundJob* counting_;
    QString countTotal_;   // what the count found, "<passed> of <records>"
    QString countFailure_; // why it could not count
};

} // namespace glyphscope
