// glyphscope-cli fontinfo FILE...: what Glyphscope makes of font files: how each is loaded,
// the face name it renders under, its database classification and its naming table.

#include "cli/Commands.h"
#include "engine/common/Messages.h"
#include "engine/common/PathRefusal.h"
#include "engine/fontfiles/FaceClassification.h"
#include "engine/fontfiles/FontFiles.h"
#include "engine/fontfiles/hhTTFinfo.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace glyphscope::cli {

namespace {

// One "key: value" line; control characters of the value (line breaks of long naming-table
// texts, zero bytes) are written as escapes so that every value stays on its line.
void printLine(const char* key, const std::string& value) {
    // Tab becomes "\x09", DEL becomes "\x7F", and a line break becomes the two characters "\n".
    // Bytes of 0x80 and above, such as UTF-8, pass through unchanged.
    std::string line = std::string(key) + ": ";
    for (const char c : value) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escape[8];
            // The longest escape, "\x7F", takes four characters plus the terminating zero, which
            // fits in eight.
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            line += escape;
        } else
            line += c;
    }
    std::puts(line.c_str());
}

// Joins with ", " between items; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// When reading throws, only the error text and the track are printed. When the reader reports a
// nonzero error number, printing stops after the error and track lines. Otherwise the non-empty
// texts follow in a fixed order, then the numeric fields, which are always printed.
void printNamingTable(const std::string& path) {
    tTTFList record;
    std::uint16_t errorNum = 0;
    try {
        ThhTTFinfo().GetTTFinfo(path, &record, errorNum);
    } catch (const Error& error) {
        printLine("name table error", error.what());
        printLine("name table track", std::to_string(record.Track));
        return;
    }
    printLine("name table error", std::to_string(errorNum));
    printLine("name table track", std::to_string(record.Track));
    if (errorNum != 0)
        return;
    // The table holds pointers into the record, so the texts are printed without being copied.
    const std::pair<const char*, const std::string*> fields[] = {
        {"copyright", &record.Copyright},      {"family name", &record.Family},
        {"subfamily", &record.SubFamily},      {"identifier", &record.Identifier},
        {"full name", &record.FontName},       {"version", &record.Version},
        {"postscript name", &record.PSname},   {"trademark", &record.Trademark},
        {"company", &record.Company},          {"designer", &record.Designer},
        {"description", &record.Description},  {"vendor url", &record.VendorURL},
        {"designer url", &record.DesignerURL}, {"license", &record.LicenseDesc},
        {"license url", &record.LicenseURL},
    };
    for (const auto& [key, value] : fields)
        if (!value->empty())
            printLine(key, *value);
    printLine("full name record", std::to_string(record.PlatformID) + "," +
                                      std::to_string(record.EncodingID) + "," +
                                      std::to_string(record.LanguageID));
    printLine("full name size", std::to_string(record.FontNameSize));
    printLine("family name size", std::to_string(record.FontFamilysize));
    printLine("file size", std::to_string(record.FileSize));
    printLine("file attributes", std::to_string(record.FileAttribs));
}

// The faces a loaded file has beyond those added: those past the collection limit, and those
// that could not be read (a damaged file), each said as what it is.
void printFacesNotAdded(long inFile, int added) {
    // taken is the count claimed by the file, capped at the collection limit. Faces within that
    // cap that were not added are reported as not read; faces past the cap are reported as left
    // out. With neither gap, nothing is printed.
    const long taken = std::min(inFile, long(FontRegistry::kMaxCollectionFaces));
    if (taken > added)
        printLine("faces not read",
                  formatMessage(MessageId::FacesNotRead,
                                {std::to_string(taken - added), std::to_string(inFile)}));
    if (inFile > taken)
        printLine("faces left out", std::to_string(inFile - taken) + " (the file claims " +
                                        std::to_string(inFile) + " faces; only the first " +
                                        std::to_string(FontRegistry::kMaxCollectionFaces) +
                                        " of a collection are taken)");
}

// Returns false when the file could not be loaded; says why on stderr.
bool printFontInfo(const std::string& path) {
    // A refused path prints nothing on stdout, only the refusal on stderr.
    if (const auto refusal = pathRefusal(path, PathUse::File)) {
        std::fprintf(stderr, "glyphscope-cli fontinfo: %s\n", refusal->c_str());
        return false;
    }
    FontRegistry registry;
    printLine("file", path);
    const std::string spec = fontResourceSpec(path);
    printLine("spec", spec);
    bool loaded = false;
    {
        LoadedFont font(registry, spec);
        loaded = font.loaded();
        printLine("faces added", std::to_string(font.faces()));
        printFacesNotAdded(registry.facesInFile(spec), font.faces());
        if (loaded) {
            printLine("description", GetFontResourceDescription(registry, spec));
            std::string canvasFaceName;
            // The canvas face name that comes back is not used here.
            const std::string faceName = GetFontNameFromFile(registry, path, canvasFaceName);
            printLine("face name", faceName);
            std::vector<std::string> charsets;
            printLine("symbol font", IsSymbolFont(registry, faceName, charsets) ? "yes" : "no");
            printLine("charsets", joined(charsets));
            printLine("type", std::to_string(databaseFontType(registry, path, faceName)));
            printLine("weight", GetWeightForDatabase(registry, faceName));
            const FamilyAndStyle familyAndStyle = EnumFamilyStyleProc(registry, faceName);
            printLine("family", familyAndStyle.family);
            printLine("style", familyAndStyle.style);
        }
    }
    // The naming table is printed even when loading failed, so a file that does not load still
    // shows what its table holds.
    printNamingTable(path);
    if (!loaded)
        std::fprintf(stderr, "glyphscope-cli fontinfo: %s\n",
                     formatMessage(MessageId::NotAFontFile, {path}).c_str());
    return loaded;
}

int runFontInfo(const std::vector<std::string>& files) {
    bool allLoaded = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0)
            std::putchar('\n');
        // printFontInfo is called before allLoaded is tested, so one failure does not skip the
        // files after it. The exit code is 1 if any file failed to load.
        allLoaded = printFontInfo(files[i]) && allLoaded;
    }
    return allLoaded ? 0 : 1;
}

} // namespace

void addFontInfoCommand(CLI::App& program, int& exitCode) {
    CLI::App* command = program.add_subcommand(
        "fontinfo", "Show how font files load, their face names and their naming tables");
    // The file list is shared with the callback, because CLI11 fills it after this function has
    // returned.
    auto files = std::make_shared<std::vector<std::string>>();
    command->add_option("FILE", *files, "font files")->required();
    command->callback([files, &exitCode] { exitCode = runFontInfo(*files); });
}

} // namespace glyphscope::cli
