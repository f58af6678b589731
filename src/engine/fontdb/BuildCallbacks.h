#pragma once

// What the database build and add ask of the window (or the command line) that runs them.

#include <string>

namespace glyphscope {

// The settings dialog's database options, read at every file a build examines so that a
// change takes effect at once.
struct DatabaseBuildSettings {
    bool cbotf = true;    // include ".OTF"
    bool cbps = true;     // include ".PFM" (with its ".PFB")
    bool cbttc = true;    // include ".TTC"
    bool cbfon = false;   // include ".FON" (archive-only files)
    bool cberror = false; // keep the interrupted-build marker around each candidate
};

// The labels a build or add writes its progress to.
enum class ProgressLabel {
    ScanningDrive, // "Scanning drive: <root>  <files>"
    RecordsCount,  // "Records count: <records>" (or "Processing..")
    FileName,      // "File name: <name>"
    Path,          // the folder being scanned (the window elides it to fit)
};

// The build's view of its window. Every hook has a do-nothing default.
class DatabaseBuildCallbacks {
public:
    virtual ~DatabaseBuildCallbacks() = default;

    virtual DatabaseBuildSettings settings() const { return {}; }
    virtual void showProgress(ProgressLabel, const std::string&) {}
    // Called at every folder entry: the window handles its pending events here.
    virtual void processPendingEvents() {}
    // The stop switch: polled at every folder entry of a full build.
    virtual bool stopRequested() const { return false; }
    virtual void clearStopRequest() {}
    // "Database is not complete.Continue?": true (Yes) goes on with the next entry, false
    // (No) ends the build.
    virtual bool confirmContinue() { return false; }
    // The result message of an add, shown however the add ended.
    virtual void showAddResult(const std::string&) {}
};

} // namespace glyphscope
