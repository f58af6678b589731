#pragma once

#include "engine/common/Messages.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace glyphscope {

struct ActionInputs;
struct MainActions;

// The pages of the main window, in their order.
enum class Page { Introduction = 0, Image = 1, Run = 2, Preview = 3, Answer = 4 };

// The panels of the main window's status bar.
enum class StatusPanel { ImageFacts = 0, Progress = 1, Hint = 2 };

// The windows a page may ask the frame to open.
enum class Window { DatabaseWizard, DatabaseFilter };

// What a page or window may ask of the frame that holds it. The frame implements it and hands
// it to every page it creates; pages reach the frame only through it (and share state through
// the workspace), so a page can be built and tested with a small host of its own.
class PageHost {
public:
    virtual ~PageHost() = default;

    // A balloon pointing at global screen position anchor; ms: how long it stays (0: until
    // closed).
    virtual void showBalloon(const QPoint& anchor, const QString& title, const QString& text,
                             int ms) = 0;
    // A balloon at the program icon, for notes that belong to no control.
    virtual void showNote(const QString& title, const QString& text, int ms) = 0;
    // Hides the pages' balloon and any hint balloon.
    virtual void hideBalloons() = 0;

    virtual void setStatusText(StatusPanel panel, const QString& text) = 0;
    virtual QString statusText(StatusPanel panel) const = 0;

    // The progress gauge over the progress panel: shown at position 0, given its range, moved,
    // told what the work is doing now (shown over the hints), and hidden again, its text with it.
    virtual void showGauge() = 0;
    virtual void setGaugeRange(int maximum) = 0;
    virtual void setGaugePosition(int position) = 0;
    virtual void setGaugeText(const QString& text) = 0;
    virtual void hideGauge() = 0;

    virtual Page activePage() const = 0;
    virtual void showPage(Page page) = 0;
    // The Back button of one page (a run disables it on the Run page).
    virtual void setBackEnabled(Page page, bool enabled) = 0;

    // A window opened for a page and shown until it closes. requestedAt: the page's control
    // that asked for it, where the window's notes point afterwards (none: at the program icon).
    virtual void openWindow(Window window, const QWidget* requestedAt = nullptr) = 0;

    // The actions of the main menu; a page connects the ones whose work it owns.
    virtual MainActions& actions() = 0;
    // A page reports the state of its content whenever the actions' enabling is worked out.
    virtual void reportActionState(std::function<void(ActionInputs&)> report) = 0;

    // A balloon under the middle of a control.
    void showBalloonAt(const QWidget* control, const QString& title, const QString& text, int ms);
    // The same with the title and text of a message of the table.
    void showBalloonAt(const QWidget* control, MessageId id, int ms,
                       const QStringList& values = {});
    // A note at the program icon with the title and text of a message of the table.
    void showMessageNote(MessageId id, int ms);
};

} // namespace glyphscope
