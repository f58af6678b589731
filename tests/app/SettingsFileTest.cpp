// The settings file: exact keys and value forms, round trip, defaults, damaged files and
// failed writes.

#include "gui/workspace/GSSettingsValues.h"
#include "gui/workspace/ImageFormSettings.h"
#include "platform/Error.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

// A file as the program writes it after a session, with a comment, a key and a section of
// someone else's that must survive every write.
const std::string kKnownFile = "; hand-written note\r\n"
                               "[ImageForm]\r\n"
                               "FormVersion=0\r\n"
                               "ShowCmd=3\r\n"
                               "Flags=0\r\n"
                               "PixelsPerInch=96\r\n"
                               "MinMaxPos=-1,-1,0,0\r\n"
                               "NormPos=120,80,1100,805\r\n"
                               "imagedlg_InitialDir=/home/ann/Pictures/lettering\r\n"
                               "dlgsavemodified_InitialDir=/home/ann/Pictures\r\n"
                               "secodepoint_Value=8364\r\n"
                               "dlgsearchfolder_Directory=/usr/share/fonts/truetype\r\n"
                               "dlgbrowsecopy_Directory=\r\n"
                               "Wizard_Width=1004\r\n"
                               "cbcheckshow_Checked=TRUE\r\n"
                               "dlgsearchfolder_RootDirectory=fdRootFolder\r\n"
                               "browsefonts_Directory=/home/ann/fonts\r\n"
                               "mnsubdirs_Checked=TRUE\r\n"
                               "col1_Down=FALSE\r\n"
                               "col2_Down=FALSE\r\n"
                               "col3_Down=TRUE\r\n"
                               "col4_Down=FALSE\r\n"
                               "col5_Down=FALSE\r\n"
                               "sepercentage_Value=85\r\n"
                               "sespeed_Value=5\r\n"
                               "Extra_Key=kept\r\n"
                               "\r\n"
                               "[GSSettings]\r\n"
                               "FormVersion=0\r\n"
                               "cbminimize_Checked=FALSE\r\n"
                               "rgresize_ItemIndex=2\r\n"
                               "rgcapture_ItemIndex=1\r\n"
                               "cbotf_Checked=TRUE\r\n"
                               "cbps_Checked=FALSE\r\n"
                               "cbttc_Checked=TRUE\r\n"
                               "cbfon_Checked=TRUE\r\n"
                               "cberror_Checked=TRUE\r\n"
                               "sepercentage_Value=95\r\n"
                               "cbtitle_Checked=FALSE\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "a=b\r\n";

// Binary mode keeps every "\r\n" as written. The stream is a temporary, so it is closed and
// flushed before the function returns and the file is complete for the next read.
void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Reads the whole file in binary mode, so the comparison with kKnownFile sees the exact bytes,
// line ends included.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Each call builds and loads a fresh store, so every reader sees the file as it stands on disk at
// that moment.
SettingsStore loaded(const fs::path& path) {
    SettingsStore store(path);
    store.load();
    return store;
}

} // namespace

// Qt Test runs each private slot as one test case. A slot ending in _data supplies the rows for
// the slot of the same name.
class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    // Round trip: both windows read the file, then write their sections back into a store loaded
    // from the same file. The bytes must come out identical, so the comment line, Extra_Key, the
    // [Other] section, the key order and the CRLF line ends must all survive the writes.
    void knownFileReadsAndWritesBackByteForByte() {
        QTemporaryDir dir;
        const fs::path file = dir.filePath("glyphscope.ini").toStdString();
        writeFile(file, kKnownFile);

        // The form starts from defaults. The missing-file test below shows that a read with no
        // keys leaves these values in place.
        ImageFormSettings form = defaultImageFormSettings("/samples", "/fonts");
        readImageFormSettings(loaded(file), form);
        const GSSettingsValues options = readGSSettings(loaded(file));

        QCOMPARE(form.imagedlgInitialDir, std::string("/home/ann/Pictures/lettering"));
        QCOMPARE(form.secodepoint, 8364);
        QCOMPARE(form.dlgsearchfolderDirectory, std::string("/usr/share/fonts/truetype"));
        // An empty value after "=" reads as an empty string.
        QCOMPARE(form.dlgbrowsecopyDirectory, std::string());
        QCOMPARE(form.wizardWidth, 1004);
        QVERIFY(form.cbcheckshow);
        QVERIFY(form.mnsubdirs);
        // The five colN_Down keys together hold one number: col3_Down=TRUE, with the others FALSE,
        // gives 3 columns.
        QCOMPARE(form.previewColumns, 3);
        QCOMPARE(form.sepercentage, 85);
        QCOMPARE(form.sespeed, 5);
        // Placement is optional. The first write below shows that defaults produce no ShowCmd,
        // NormPos or MinMaxPos keys, but this file has them, so a placement is read.
        QVERIFY(form.placement);
        QCOMPARE(form.placement->showCmd, 3);
        QVERIFY((form.placement->normPos == std::array<int, 4>{120, 80, 1100, 805}));
        QVERIFY((form.placement->minMaxPos == std::array<int, 4>{-1, -1, 0, 0}));

        // Only fields that differ from a default-built GSSettingsValues are set. cbotf and cbttc
        // stay at their default true because the file also says TRUE.
        GSSettingsValues expected;
        expected.cbminimize = false;
        expected.rgresize = 2;
        expected.rgcapture = 1;
        expected.cbps = false;
        expected.cbfon = true;
        expected.cberror = true;
        expected.sepercentage = 95;
        expected.cbtitle = false;
        QVERIFY(options == expected);

        // Each window writes its own section into the file as it stands.
        SettingsStore store = loaded(file);
        // Writing into the loaded store rather than an empty one is what lets the lines these
        // writers do not own reach the saved file.
        writeImageFormSettings(store, form);
        writeGSSettings(store, options);
        store.save();
        QCOMPARE(readFile(file), kKnownFile);
    }

    // The store is never loaded or saved, so "unused.ini" is never touched. text() gives the whole
    // content after the two writes. It shows the key order, TRUE/FALSE for booleans, CRLF line
    // ends, one blank line between sections, and no placement keys for defaults.
    void firstWriteHasExactKeysAndValueForms() {
        SettingsStore store("unused.ini");
        writeImageFormSettings(store, defaultImageFormSettings("/s", "/f"));
        writeGSSettings(store, GSSettingsValues{});
        // "/s" fills both InitialDir keys and "/f" fills dlgsearchfolder_Directory, while
        // browsefonts_Directory stays empty.
        QCOMPARE(store.text(), std::string("[ImageForm]\r\n"
                                           "FormVersion=0\r\n"
                                           "imagedlg_InitialDir=/s\r\n"
                                           "dlgsavemodified_InitialDir=/s\r\n"
                                           "secodepoint_Value=65\r\n"
                                           "dlgsearchfolder_Directory=/f\r\n"
                                           "dlgbrowsecopy_Directory=\r\n"
                                           "Wizard_Width=980\r\n"
                                           "cbcheckshow_Checked=FALSE\r\n"
                                           "dlgsearchfolder_RootDirectory=fdRootFolder\r\n"
                                           "browsefonts_Directory=\r\n"
                                           "mnsubdirs_Checked=FALSE\r\n"
                                           "col1_Down=TRUE\r\n"
                                           "col2_Down=FALSE\r\n"
                                           "col3_Down=FALSE\r\n"
                                           "col4_Down=FALSE\r\n"
                                           "col5_Down=FALSE\r\n"
                                           "sepercentage_Value=80\r\n"
                                           "sespeed_Value=1\r\n"
                                           "\r\n"
                                           "[GSSettings]\r\n"
                                           "FormVersion=0\r\n"
                                           "cbminimize_Checked=TRUE\r\n"
                                           "rgresize_ItemIndex=0\r\n"
                                           "rgcapture_ItemIndex=0\r\n"
                                           "cbotf_Checked=TRUE\r\n"
                                           "cbps_Checked=TRUE\r\n"
                                           "cbttc_Checked=TRUE\r\n"
                                           "cbfon_Checked=FALSE\r\n"
                                           "cberror_Checked=FALSE\r\n"
                                           "sepercentage_Value=90\r\n"
                                           "cbtitle_Checked=TRUE\r\n"));
    }

    // Each row holds the value written in the file, the fallback passed to readBool and the
    // expected result.
    void handEditedValuesAreRead_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Y") << "Y" << false << true;
        QTest::newRow("yes") << "yes" << false << true;
        QTest::newRow("TRUE") << "TRUE" << false << true;
        QTest::newRow("NO") << "NO" << true << false;
        QTest::newRow("n") << "n" << true << false;
        QTest::newRow("False") << "False" << true << false;
        // With fallback false, a result of false shows only that "1" is not taken as true.
        QTest::newRow("1 is no boolean") << "1" << false << false;
        // An empty value gives back the fallback: true here.
        QTest::newRow("empty keeps default") << "" << true << true;
        QTest::newRow("spaces around") << "  y  " << false << true;
    }
    void handEditedValuesAreRead() {
        QFETCH(QString, value);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QTemporaryDir dir;
        const fs::path file = dir.filePath("glyphscope.ini").toStdString();
        // The section and key are written in lower case with bare "\n" line ends, while the read
        // asks for "GSSettings" and "cbminimize_Checked". Passing rows show that names match
        // without regard to case and that LF-only files are read.
        writeFile(file, "[gssettings]\ncbminimize_checked=" + value.toStdString() + "\n");
        QCOMPARE(loaded(file).readBool("GSSettings", "cbminimize_Checked", fallback), expected);
    }

    // A missing file reads as empty: every field keeps its default, no placement is made, and the
    // GSSettings values equal a default-built struct.
    void missingOrDamagedFileLeavesDefaults() {
        QTemporaryDir dir;
        const fs::path missing = dir.filePath("none.ini").toStdString();
        ImageFormSettings form = defaultImageFormSettings("/s", "/f");
        readImageFormSettings(loaded(missing), form);
        QCOMPARE(form.secodepoint, 65);
        QCOMPARE(form.wizardWidth, 980);
        QCOMPARE(form.dlgsearchfolderDirectory, std::string("/f"));
        QCOMPARE(form.dlgsearchfolderRootDirectory, std::string("fdRootFolder"));
        QCOMPARE(form.previewColumns, 1);
        QCOMPARE(form.sepercentage, 80);
        QCOMPARE(form.sespeed, 1);
        QVERIFY(!form.cbcheckshow);
        QVERIFY(!form.placement);
        QVERIFY(readGSSettings(loaded(missing)) == GSSettingsValues{});

        const fs::path damaged = dir.filePath("damaged.ini").toStdString();
        // Stray bytes and a garbage line come before any section, then a header with no closing
        // "]". Below that, the real section holds a non-number, an out-of-range percentage, a
        // negative speed, a three-number NormPos, a column key beyond col5, and a resize index of
        // 9.
        writeFile(damaged, std::string("\x00\xff", 2) +
                               " garbage\n[ImageForm\nsecodepoint_Value=40\n"
                               "[ImageForm]\nsecodepoint_Value=abc\nsepercentage_Value=500\n"
                               "sespeed_Value=-3\nNormPos=1,2,3\ncol7_Down=TRUE\n"
                               "[GSSettings]\nrgresize_ItemIndex=9\n");
        form = defaultImageFormSettings("/s", "/f");
        readImageFormSettings(loaded(damaged), form);
        // Still 65: neither the 40 under the unclosed header nor "abc" was taken.
        QCOMPARE(form.secodepoint, 65);
        QCOMPARE(form.sepercentage, 100); // held to the control's range
        // -3 ends as 1.
        QCOMPARE(form.sespeed, 1);
        // col7_Down=TRUE does not change the column count.
        QCOMPARE(form.previewColumns, 1);
        // With only a three-number NormPos, no placement is made.
        QVERIFY(!form.placement);
        // An index of 9 ends as 3, held to range like the percentage.
        QCOMPARE(readGSSettings(loaded(damaged)).rgresize, 3);
    }

    void failedWriteIsReportedAndLeavesNoTrace() {
        QTemporaryDir dir;
        // A folder where the file should be: the rename over it fails.
        const fs::path file = dir.filePath("glyphscope.ini").toStdString();
        // The child folder makes the path a non-empty directory. On POSIX, renaming a file onto an
        // existing directory fails with EISDIR.
        fs::create_directories(file / "inside");
        // The store is not loaded; one written key is enough to make save attempt a write.
        SettingsStore store(file);
        store.writeBool("GSSettings", "cbfon_Checked", true);
        try {
            store.save();
            // This is reached only if save returned normally.
            QFAIL("save over a folder succeeded");
        } catch (const Error& error) {
            QCOMPARE(error.kind(), ErrorKind::Io);
            // The message must contain the system's text for EISDIR. QVERIFY2 prints the full
            // message if the check fails.
            QVERIFY2(std::strstr(error.what(), std::strerror(EISDIR)), error.what());
        }
        // The folder that blocked the write is still there, with its contents.
        QVERIFY(fs::exists(file / "inside"));
        int entries = 0;
        // The scratch folder should hold only the blocking folder; any other entry would be
        // something save left behind.
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path().toStdString()))
            ++entries;
        QCOMPARE(entries, 1); // no temporary file left behind

        // A line break would split the value into a second key.
        QVERIFY_THROWS_EXCEPTION(Error, store.writeString("ImageForm", "browsefonts_Directory",
                                                          "/tmp/a\nsecodepoint_Value=40"));
    }
};

// This creates a QCoreApplication with no GUI and runs every slot. The .moc include supplies the
// Q_OBJECT meta code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "SettingsFileTest.moc"
