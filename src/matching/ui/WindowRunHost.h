#pragma once

#include "matching/MatchingRun.h"

namespace glyphscope {

class RunPage;
class TImageForm;

// The matching run inside the window: settings come from the Run page's controls, and before
// each candidate the window handles its pending events, in which a "Stop" click, a threshold
// change or a close may arrive; the run goes on while MatchRunning is not 0.
class WindowRunHost : public MatchingRunHost {
public:
    WindowRunHost(RunPage& page, TImageForm& form) : page_(page), form_(form) {}

    CompareSettings candidateSettings() override;
    bool symbolFontsWanted() override;
    bool continueRun() override;
    void progressRange(int maximum) override;
    void progressPosition(int position) override;
    void rowAdded(const MatchRow& row) override;
    void noFontFiles(const std::string& folder) override;
    void databaseFilterActive() override;

private:
    RunPage& page_;
    TImageForm& form_;
};

} // namespace glyphscope
