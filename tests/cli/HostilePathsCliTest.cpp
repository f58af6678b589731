// Every command that is handed a path says, when it cannot use it, which path and what stands in
// the way: a missing file, a folder, a FIFO, a link loop, a damaged font and a locked file are
// each told as what they are, on stderr, with a failing exit code.

#include "support/CliRun.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

using namespace glyphscope::testing;
namespace fs = std::filesystem;

namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kPicture = std::string(GLYPHSCOPE_EXAMPLES) + "/glyphscope.png";

// How a command takes the path: as a font file, a picture or a folder of fonts.
enum class Use { Font, Picture, Folder };

struct Command {
    const char* words; // "%P" stands for the hostile path, "%T" for the scratch folder
    Use use;
    int exitCode;
};

const Command kCommands[] = {
    {"fontinfo %P", Use::Font, 1},
    {"render %T/out.bmp --sample 20x20 --codepoint 65 --font %P", Use::Font, 1},
    {"compare %T/sample.png --codepoint 65 --font %P", Use::Font, 1},
    {"compare %P --codepoint 65 --font %T/good.ttf", Use::Picture, 1},
    {"identify %P --char A", Use::Picture, 3},
    {"crop %P %T/characters", Use::Picture, 1},
    {"identify %T/sample.png --char G --pick 1 --fonts %P", Use::Folder, 5},
    {"db add %P", Use::Folder, 1},
};

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

class HostilePaths : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(kDejaVuSans, scratch / "good.ttf");
        fs::copy_file(kPicture, scratch / "sample.png");
        // db add writes its database below the scratch folder, never the user's.
        const char* data = std::getenv("XDG_DATA_HOME");
        savedData_ = data ? std::optional<std::string>(data) : std::nullopt;
        ::setenv("XDG_DATA_HOME", scratch.file("data").c_str(), 1);
    }
    void TearDown() override {
        if (savedData_)
            ::setenv("XDG_DATA_HOME", savedData_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // Runs every command of use on path and checks that stderr names it with the reason (an
    // empty reason: that it names the path).
    void expectRefused(const std::string& path, Use use, const std::string& reason) {
        const std::string said = reason.empty() ? path : path + ": " + reason;
        for (const Command& command : kCommands) {
            if (command.use != use)
                continue;
            const std::string words = replaced(replaced(command.words, "%P", quoted(path)), "%T",
                                               scratch.path().string());
            const CliRun run = runCliApart(words);
            EXPECT_EQ(run.exitCode, command.exitCode) << words << "\n" << run.errors;
            EXPECT_NE(run.errors.find(said), std::string::npos)
                << words << "\nstderr: " << run.errors;
        }
    }

    TempFolder scratch;

private:
    std::optional<std::string> savedData_;
};

TEST_F(HostilePaths, EachIsNamedWithWhatStandsInTheWay) {
    const Watchdog watchdog("a command waiting on a FIFO", std::chrono::seconds(120));
    fs::create_directory(scratch / "folder.ttf");
    ASSERT_EQ(::mkfifo(scratch.file("pipe.ttf").c_str(), 0600), 0);
    fs::create_symlink("loop.ttf", scratch / "loop.ttf");
    writeFile(scratch / "damaged.ttf", "this is not a font at all");
    struct Case {
        const char* name;
        const char* asFile;   // the reason a font or picture command gives
        const char* asFolder; // the reason a folder command gives
    };
    const Case cases[] = {
        {"absent.ttf", "no such file", "no such folder"},
        {"folder.ttf", "is a folder, not a file", nullptr},
        {"pipe.ttf", "is not a regular file", "is not a folder"},
        {"loop.ttf", "too many levels of symbolic links", "too many levels of symbolic links"},
        {"damaged.ttf", nullptr, "is not a folder"},
    };
    for (const Case& c : cases) {
        const std::string path = scratch.file(c.name);
        if (c.asFile) {
            expectRefused(path, Use::Font, c.asFile);
            expectRefused(path, Use::Picture, c.asFile);
        }
        if (c.asFolder)
            expectRefused(path, Use::Folder, c.asFolder);
    }
    // A damaged font is a font command's own finding; a picture command names it as well.
    expectRefused(scratch.file("damaged.ttf"), Use::Font, "is not a font file FreeType can read");
    expectRefused(scratch.file("damaged.ttf"), Use::Picture, "");
    EXPECT_FALSE(fs::exists(scratch / "characters"));
    EXPECT_FALSE(fs::exists(scratch / "out.bmp"));
}

TEST_F(HostilePaths, LockedFilesAndFoldersSayPermissionDenied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read anything: no permission is refused";
    fs::copy_file(kDejaVuSans, scratch / "locked.ttf");
    fs::create_directory(scratch / "locked");
    ASSERT_EQ(::chmod(scratch.file("locked.ttf").c_str(), 0), 0);
    ASSERT_EQ(::chmod(scratch.file("locked").c_str(), 0), 0);
    expectRefused(scratch.file("locked.ttf"), Use::Font, "cannot be read: Permission denied");
    expectRefused(scratch.file("locked.ttf"), Use::Picture, "cannot be read: Permission denied");
    expectRefused(scratch.file("locked"), Use::Folder, "cannot be read: Permission denied");
    ::chmod(scratch.file("locked").c_str(), 0700); // so that the scratch folder can go
}

// A raster font file cut short keeps the faces before the cut: the faces it lost are said to be
// unreadable, not blamed on the limit of faces taken from a collection.
TEST(DamagedFontInfo, FacesLostToDamageAreNotBlamedOnTheCollectionLimit) {
    TempFolder scratch;
    const std::string whole = "/usr/share/wine/fonts/sserife.fon"; // MS Sans Serif 8,10,12
    const std::string cut = scratch.file("cut.fon");
    writeFile(cut, readFile(whole).substr(0, fs::file_size(whole) * 7 / 10));
    const CliRun run = runCliApart("fontinfo " + quoted(cut));
    EXPECT_EQ(run.exitCode, 0) << run.errors; // the faces before the cut are there
    std::smatch added, notRead;
    ASSERT_TRUE(std::regex_search(run.output, added, std::regex("faces added: (\\d+)\n")))
        << run.output;
    ASSERT_TRUE(std::regex_search(
        run.output, notRead,
        std::regex("faces not read: (\\d+) of the (\\d+) faces the file claims cannot be read: "
                   "the file is damaged\n")))
        << run.output;
    EXPECT_GE(std::stoi(notRead[1]), 1);
    EXPECT_EQ(std::stoi(added[1]) + std::stoi(notRead[1]), std::stoi(notRead[2]));
    EXPECT_EQ(run.output.find("faces left out"), std::string::npos) << run.output;
}

} // namespace
