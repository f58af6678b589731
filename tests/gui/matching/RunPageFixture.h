#pragma once

// What the Run page tests share: private per-user, temporary and system-fonts folders, a
// folder of real font files, a sample drawn in a real face and the program's windows with the
// Run page shown.

#include "app/AppTestSupport.h"
#include "app/ApplicationWindows.h"
#include "app/ImageForm.h"
#include "app/WizardPages.h"
#include "gui/matching/RunPage.h"
#include "gui/matching/SearchSettingsPanel.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "support/Idle.h"
#include "support/PageParts.h"

#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace glyphscope::testing {

namespace fs = std::filesystem;

// Font files the fonts folder holds copies of; samples are drawn with these very files.
inline constexpr const char* kInstalledSerif =
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
inline constexpr const char* kInstalledC059 = "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf";

// XDG_DATA_HOME, XDG_CONFIG_HOME, TMPDIR and the system fonts folder (GLYPHSCOPE_FONTS_DIR) in
// a temporary folder. The fonts folder holds copies of Debian's DejaVu and Liberation fonts,
// C059 in a subfolder, a raster font and a text file that no run takes.
class RunPageFolders {
public:
    RunPageFolders() {
        qputenv("GLYPHSCOPE_FONTS_DIR", fonts().string().c_str());
        fs::create_directories(fonts() / "more");
        for (const char* folder :
             {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::copy_file(entry.path(), fonts() / entry.path().filename());
        fs::copy_file(kInstalledC059, fonts() / "more" / "C059-Roman.otf");
        fs::copy_file("/usr/share/wine/fonts/sserife.fon", fonts() / "sserife.fon");
        std::ofstream(fonts() / "readme.txt") << "not a font";
    }

    fs::path fonts() const { return fs::path(home_.path().toStdString()) / "fonts"; }
    fs::path root() const { return home_.path().toStdString(); }
    // Font files a "Folders" run over fonts() takes, with "Include subfolders" or without.
    int fontFileCount(bool subfolders = false) const {
        const auto isFont = [](const fs::directory_entry& entry) {
            const std::string ext = entry.path().extension().string();
            return ext == ".ttf" || ext == ".otf";
        };
        return subfolders
                   ? int(std::count_if(fs::recursive_directory_iterator(fonts()), {}, isFont))
                   : int(std::count_if(fs::directory_iterator(fonts()), {}, isFont));
    }

private:
    TempHome home_;
};

// The character as a user would cut it from a picture set in that face. The Liberation
// files the fonts folder copies are loaded first, so the sample is drawn with the very files
// the runs search, whichever other versions of them are installed.
inline Bitmap sampleDrawnIn(const std::string& face, char32_t character) {
    FontRegistry registry;
    for (const auto& entry : fs::directory_iterator("/usr/share/fonts/truetype/liberation2"))
        registry.add(entry.path().string());
    return drawnCharacter(registry, face, character);
}

// The sample cut from a character drawn with the font file.
inline Bitmap sampleDrawnFrom(const fs::path& fontFile, char32_t character) {
    return drawnCharacterFromFile(fontFile.string(), character);
}

// The program's windows with the main window shown on the Run page.
class RunPageProgram : public ProgramWindows {
public:
    RunPageProgram() {
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        form().Wizard->setActivePage(WizardPages::RunPage);
    }
    RunPage& page() const { return *form().findChild<RunPage*>(); }
    MatchListModel& rows() const { return form().workspace().matchList(); }

    // What the image page does when the user picks a character and moves on; then the user
    // gives its codepoint.
    void chooseSample(const Bitmap& sample, char32_t codepoint) const {
        form().workspace().chooseSample(sample, form().workspace().settings().rgresize);
        testing::part<SearchSettingsPanel>(page())->secodepoint->setValue(int(codepoint));
    }
    // "Find"; returns when the run has ended.
    void find() const {
        testing::part<SearchSettingsPanel>(page())->btnstartstop->click();
        waitForRunEnd();
    }
    // The window handles its events while the run goes on beside it, until the run has ended.
    void waitForRunEnd() const {
        while (page().runInProgress())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
};

} // namespace glyphscope::testing
