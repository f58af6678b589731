#pragma once

// What a database build or add shows and reads besides the job contract (JobControl: the stop
// switch and the "go on?" question).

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

// The build's view of its window, called on the thread the work runs on. Every hook has a
// do-nothing default.
class DatabaseBuildView {
public:
    virtual ~DatabaseBuildView() = default;

    virtual DatabaseBuildSettings settings() const { return {}; }
    // A label's new text; a window may show only the latest of a quick succession.
    virtual void showProgress(ProgressLabel, const std::string&) {}
    // The result message of an add, shown however the add ended.
    virtual void showAddResult(const std::string&) {}
};

} // namespace glyphscope
