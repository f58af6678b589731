#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;

namespace glyphscope {

// The main window's page area: the five pages, one shown at a time without a header, over a
// button bar 42 pixels high. Which buttons a page shows is fixed here; what they do is the
// main window's page flow.
class WizardPages : public QWidget {
    Q_OBJECT
public:
    enum Page {
        MainPanelPage = 0,
        ImageLoadPage = 1,
        RunPage = 2,
        MultipreviewPage = 3,
        AnswerPage = 4
    };
    static constexpr int kButtonBarHeight = 42;

    explicit WizardPages(QWidget* parent = nullptr);

    // Adds the next page; pages are added in index order.
    void addPage(QWidget* page);
    QWidget* page(int index) const;

    int activePageIndex() const;
    void setActivePage(int index);

    QPushButton* BackButton;   // "< &Back"
    QPushButton* NextButton;   // "&Next >"
    QPushButton* FinishButton; // "Main page"
    // The left end of the button bar, for the program icon and the maker label.
    QHBoxLayout* buttonBarLeft() const { return barLeft_; }

signals:
    void activePageChanged(int index);

private:
    void showButtonsOf(int index);

    QStackedWidget* stack_;
    QHBoxLayout* barLeft_;
};

} // namespace glyphscope
