#pragma once

// A page host for building a page or window without the main window: it keeps what the page
// asked of it (status texts, balloons, the gauge, the page flow, opened windows) for the test
// to check.

#include "gui/workspace/MainActions.h"
#include "gui/workspace/PageHost.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace glyphscope::testing {

class TestPageHost : public PageHost {
public:
    struct Balloon {
        QString title;
        QString text;
    };

    TestPageHost() : actions_(&actionOwner_) {}

    void showBalloon(const QPoint&, const QString& title, const QString& text, int) override {
        balloons.push_back({title, text});
    }
    void showNote(const QString& title, const QString& text, int) override {
        balloons.push_back({title, text});
    }
    void hideBalloons() override { ++balloonsHidden; }
    void setStatusText(StatusPanel panel, const QString& text) override {
        status.at(std::size_t(panel)) = text;
    }
    QString statusText(StatusPanel panel) const override { return status.at(std::size_t(panel)); }
    void showGauge() override {
        gaugeVisible = true;
        gaugePosition = 0;
    }
    void setGaugeRange(int maximum) override { gaugeMaximum = maximum; }
    void setGaugePosition(int position) override { gaugePosition = position; }
    void setGaugeText(const QString& text) override { gaugeTexts.push_back(text); }
    void hideGauge() override { gaugeVisible = false; }
    Page activePage() const override { return page; }
    void showPage(Page shown) override { page = shown; }
    void setBackEnabled(Page of, bool enabled) override {
        backEnabled.at(std::size_t(of)) = enabled;
    }
    void openWindow(Window window, const QWidget* = nullptr) override {
        openedWindows.push_back(window);
    }
    MainActions& actions() override { return actions_; }
    void reportActionState(std::function<void(ActionInputs&)> report) override {
        actionStates.push_back(std::move(report));
    }

    // The inputs of the actions' enabling as the pages report them now.
    ActionInputs actionInputs() const {
        ActionInputs inputs;
        inputs.page = int(page);
        for (const auto& report : actionStates)
            report(inputs);
        return inputs;
    }

    std::vector<Balloon> balloons;
    int balloonsHidden = 0;
    std::array<QString, 3> status;
    bool gaugeVisible = false;
    int gaugeMaximum = 0;
    int gaugePosition = 0;
    std::vector<QString> gaugeTexts; // every text the gauge was given, in turn
    Page page = Page::Image;
    std::array<bool, 5> backEnabled{true, true, true, true, true};
    std::vector<Window> openedWindows;
    std::vector<std::function<void(ActionInputs&)>> actionStates;

private:
    QWidget actionOwner_;
    MainActions actions_;
};

} // namespace glyphscope::testing
