#pragma once

// Helpers shared by the desktop program's tests: a private home for the per-user folders and
// an answerer for the modal message boxes the windows show.

#include "app/ApplicationWindows.h"
#include "app/ImageForm.h"
#include "support/MessageBoxAnswerer.h"
#include "support/TempHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <memory>
#include <vector>

namespace glyphscope::testing {

// One run of the program: its windows created in order, as main() creates them.
class ProgramWindows {
public:
    TImageForm& form() const { return windows_.ImageForm(); }
    TGSSettings& settings() const { return windows_.GSSettings(); }

    // Closes the main window as the user does; true when the close was allowed. Then stores
    // what the program stores at exit.
    bool close() {
        QSignalSpy closed(&form(), &TImageForm::closed);
        form().close();
        if (closed.isEmpty())
            return false;
        windows_.storeAtExit();
        return true;
    }

private:
    ApplicationWindows windows_;
};

} // namespace glyphscope::testing
