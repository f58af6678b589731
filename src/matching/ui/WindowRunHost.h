#pragma once

#include "matching/MatchingRun.h"

namespace glyphscope {

class PageHost;
class RunPage;
class Workspace;

// The matching run inside the window: settings come from the Run page's controls, and before
// each candidate the window handles its pending events, in which a "Stop" click, a threshold
// change or a close may arrive; the run goes on while the workspace says a run is going on.
class WindowRunHost : public MatchingRunHost {
public:
    WindowRunHost(RunPage& page, Workspace& workspace, PageHost& host)
        : page_(page), workspace_(workspace), host_(host) {}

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
    Workspace& workspace_;
    PageHost& host_;
};

} // namespace glyphscope
