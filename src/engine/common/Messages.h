/*
 * Keeps every user-visible message in one X-macro table, GLYPHSCOPE_MESSAGES, and expands it
 * twice: into the MessageId enumerators and into the kMessages array. The nth enumerator and the
 * nth array entry therefore come from the same row. Lookups index the array directly by the
 * enumerator's value. formatMessage hands the chosen text and the caller's values to
 * fillPlaceholders. Adding, removing or reordering a row changes both expansions together, but it
 * renumbers every later id.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace glyphscope {

// What a message is to the user; a message box shows its kind by its icon.
enum class MessageKind {
    // Each table row names one of these in its second column, and the kMessages expansion prefixes
    // it with MessageKind::, so a row's kind must match one of these names exactly.
    Error,       // something failed or was refused
    Warning,     // the work went on, but the user should know what was left out
    Question,    // the user chooses how to go on
    Information, // a result or a hint
    // Plain rows include fragments such as "%1 and %2 more" and "none".
    Plain,       // a box without an icon
};

// Every message the user sees, one entry each: its id, kind, title and text. A title left
// empty is the program's name (the title of every message box and of the default balloon).
// "%1".."%9" in a text stand for the values formatMessage() fills in.
#define GLYPHSCOPE_MESSAGES(X)                                                                     \
    /* the sample and the search */                                                                \
    X(InvalidSample, Error, "", "Invalid sample image! Cannot be used for matching.")              \
    X(OpenImageFirst, Information, "", "Open or capture image first!")                             \
    X(NoCharacterToSearch, Information, "",                                                        \
      "There is no character to search: press \"Crop Chars\" and choose one character.")           \
    X(DeleteAllImages, Question, "", "Would you like to delete all images?")                       \
    X(CannotOpenImage, Error, "", "Cannot open \"%1\":\n%2")                                       \
    X(NoFontFilesInFolder, Information, "", "There is no font files in %1 folder!")                \
    X(RefiningBestMatches, Information, "", "Refining the best matches")                           \
    X(FolderUnreadableNamed, Warning, "", "1 folder could not be read: %1")                        \
    X(FoldersUnreadableNamed, Warning, "", "%1 folders could not be read: %2")                     \
    X(MoreNotNamed, Plain, "", "%1 and %2 more")                                                   \
    X(NoDatabaseOpen, Error, "", "No font database is open.")                                      \
    X(SymbolFontsOnly, Information, "Information about filtered fonts",                            \
      "List contain only Symbol fonts!\nUncheck \"Search for symbol fonts\" button to include "    \
      "all fons in search.")                                                                       \
    X(SpeedMode1, Information, "Mode 1", "Slowest, but the most accurate mode. Recommended.")      \
    X(SpeedMode3, Information, "Mode 3", "30% faster mode, good accuracy")                         \
    X(SpeedMode5, Information, "Mode 5", "30% faster mode, changeable accuracy")                   \
    X(SpeedMode7, Information, "Mode 7",                                                           \
      "150% faster mode, lowest accuracy,the best results with uppercase letters")                 \
    /* the sample pictures' instructions */                                                        \
    X(SampleBlackOnWhite, Information, "The best sample image",                                    \
      "Image with black characters on a white background.\n1. Press \"Crop Chars\" button and "    \
      "select character to continue.")                                                             \
    X(SampleWhiteOnDark, Information, "Sample #2",                                                 \
      "Image with white characters on a dark background.\n1. Press \"Invert Colors\".\n2. Press "  \
      "\"Background(- sign)\".\n3. Press \"Crop Chars\".\n4. Select character and continue.")      \
    X(SampleDarkOnLight, Information, "Sample #3",                                                 \
      "Image with dark characters on a lighter background.\n1. Press \"Background(- sign)\".\n2. " \
      "Press \"To Black\" button.\n3. Select character and continue.")                             \
    X(SampleLightOnLighter, Information, "Sample #4",                                              \
      "Image with light characters on a lighter background.\n1. Press \"Grayscale\" button.\n2. "  \
      "Press \"Background(- sign)\" several times.\n3. Press \"To Black\" button.\n4. Press "      \
      "\"Crop Chars\".\n4. Select character and continue.")                                        \
    X(ProcessingImage, Information, "", "Processing image..")                                      \
    X(ProcessingImageFor, Information, "", "Processing image %1")                                  \
    X(FinishingImage, Information, "", "Finishing image....")                                      \
    /* the pictures' own limits */                                                                 \
    X(PictureTooLargeToScale, Error, "",                                                           \
      "The picture would be larger than 32767 pixels; choose a smaller scale.")                    \
    X(FormatNotSupported, Error, "", "Error, Format File not soported!")                           \
    X(NotTrueColour, Error, "", "not a truecolor bmp")                                             \
    X(PictureTooShort, Error, "", "Error")                                                         \
    /* the font database */                                                                        \
    X(DatabaseEmpty, Information, "",                                                              \
      "Font database is empty. Would you like to create database now?")                            \
    X(RebuildDatabase, Question, "", "Would you like to delete old and create new font database?") \
    X(InsertDisc, Information, "", "Please insert disc in drive!")                                 \
    X(DatabaseIncomplete, Information, "", "Database is not complete.Continue?")                   \
    X(DatabaseCreated, Information, "", "Database created successfully!")                          \
    X(DatabaseKeptNothingChosen, Error, "",                                                        \
      "No drive or folder was chosen to scan: the database was left as it was.")                   \
    X(DatabaseKeptNoFonts, Error, "", "No font file was found: the database was left as it was.")  \
    X(BuildCounts, Information, "", "Records count: %1\nFiles examined: %2")                       \
    X(PathsTooLong, Warning, "",                                                                   \
      "%1 font files were left out: their paths are longer than %2 bytes")                         \
    X(NoFontFilesFound, Information, "", "No font files found in selected folder!")                \
    X(FontsAlreadyIncluded, Information, "",                                                       \
      "All font files from selected folder are already included in database!")                     \
    X(FontsAdded, Information, "", "%1 new fonts add in database!")                                \
    X(AddFontsHint, Information, "Add new fonts in database",                                      \
      "Keep your font database updated!\nRecommendation: Select one folder where all new fonts "   \
      "will be stored.")                                                                           \
    /* the database filter */                                                                      \
    X(FilterActive, Information, "Database filter status", "Database filter is activated!")        \
    X(FilterGroupEmpty, Error, "",                                                                 \
      "Atleast one field MUST be checked! Select one %1 and continue.")                            \
    X(FilterStillActive, Question, "",                                                             \
      "Font filter is still activated! %1 font fields are excluded from search%2 Continue?")       \
    /* the recovery window after a build that died */                                              \
    X(NoFileRecorded, Information, "", "No invalid file recorded!")                                \
    X(DeleteFontFile, Question, "", "Would you like to delete file?")                              \
    X(FontFileDeleted, Plain, "", "Font file was deleted!")                                        \
    X(FontFileNotDeleted, Error, "", "Font file cannot be deleted!")                               \
    X(MoveFontFile, Question, "", "Would you like to move font file to 'Problem fonts' folder?")   \
    X(FontFileMoved, Plain, "", "Font was moved to 'Problem Fonts'folder!")                        \
    X(FontFileNotMoved, Error, "", "Font file cannot be moved to 'Problem fonts' folder!")         \
    X(LogFileNotice, Question, "",                                                                 \
      "Database error Log file will be deleted. If an error occurred next time, please delete "    \
      "invalid font file.")                                                                        \
    X(LogFileDeleted, Plain, "", "Log file was deleted!")                                          \
    X(LogFileNotDeleted, Error, "", "Log file cannot be deleted!")                                 \
    /* font files of the preview and the match list */                                             \
    X(SystemFontsNotCopied, Information, "",                                                       \
      "You cannot copy system fonts - select System fonts from main menu - \"Fonts "               \
      "preview-System fonts\".")                                                                   \
    X(ReplaceFontFile, Question, "", "%1 already exists in %2.\r\nReplace it?")                    \
    X(FontFileNotCopied, Error, "", "Cannot copy %1 into %2 folder!\r\n%3")                        \
    X(ListEmpty, Information, "", "List is empty!")                                                \
    X(FontsCopied, Information, "", "%1 of %2 font(s) copied")                                     \
    X(PreviewFontCount, Information, "", "%1 font(s)")                                             \
    X(PreviewFileCount, Information, "", "%1 font file(s)")                                        \
    X(PreviewRowOfRows, Information, "", "%1 of %2")                                               \
    X(PreviewSelectedOfRows, Information, "", "Selected %1 of %2")                                 \
    /* screen capture */                                                                           \
    X(ScreenUnreadable, Error, "",                                                                 \
      "The screen cannot be read in this session: it is neither an X11 session nor one with a "    \
      "desktop portal that takes screenshots. Nothing was captured.")                              \
    X(ScreenNotRead, Error, "", "The screen could not be read.")                                   \
    X(NoScreenToCapture, Error, "", "There is no screen to capture.")                              \
    X(NoActiveWindow, Error, "", "There is no active window to capture.")                          \
    X(NoSuchWindow, Error, "", "There is no such window to capture.")                              \
    X(NoWindowAtControl, Error, "", "There is no window at the control to capture.")               \
    X(NoWindowUnderMouse, Error, "", "There is no window under the mouse to capture.")             \
    /* the program */                                                                              \
    X(CloseProgram, Question, "", "Would you like to close the program?")                          \
    /* the command line */                                                                         \
    X(NoInkToCut, Error, "",                                                                       \
      "%1: the picture holds no black ink to cut characters from (try --clean auto, --to-black "   \
      "or --background)")                                                                          \
    X(TextCutMismatch, Warning, "",                                                                \
      "%1: the picture was cut into %2 characters but --text has %3; characters that touch or "    \
      "fall apart cannot be paired with the text, so the fonts are ranked by the whole word")      \
    X(DatabaseFileMissing, Error, "",                                                              \
      "the font database %1 does not exist; build it with 'glyphscope-cli db build'")              \
    X(SourceHasNoFonts, Error, "", "the font source has no fonts")                                 \
    X(BuildStoppedOldKept, Warning, "",                                                            \
      "Database is not complete: the previous database was kept.")                                 \
    X(NoDriveToScan, Error, "", "no drive to scan: name the folders to build from")                \
    X(NoSuchField, Error, "", "--%1: no such field '%2'")                                          \
    X(FontOrFace, Error, "", "give either --font FILE or --face NAME")                             \
    X(CharNotOne, Error, "", "--char must be one character")                                       \
    X(TextNotUtf8, Error, "", "--text must be valid UTF-8 text")                                   \
    X(CodeOutOfRange, Error, "",                                                                   \
      "every character of --char or --text must have a code from 33 to 100000 (no spaces)")        \
    X(NoSampleCharacter, Error, "",                                                                \
      "say which character the sample is, with --codepoint N, --char C or --text TEXT")            \
    X(SymbolsPlainOnly, Error, "",                                                                 \
      "--symbols searches plain style only: leave out --bold and --italic")                        \
    X(SymbolsNeedFiles, Error, "", "--symbols needs font files: use --fonts DIR or --database")    \
    X(PickWithText, Error, "", "--pick chooses one character: leave it out with --text")           \
    X(PickOutOfRange, Error, "",                                                                   \
      "--pick must be from 1 to %1: the picture was cut into that many characters")                \
    X(SampleSizeForm, Error, "", "--sample wants WIDTHxHEIGHT, not '%1'")                          \
    X(NotAWholeNumber, Error, "", "%1 must be a whole number from %2 to %3, not '%4'")             \
    X(NoSuchCommand, Error, "", "no command named '%1'")                                           \
    X(UnknownCommand, Error, "", "unknown command '%1'")                                           \
    X(SeeUsage, Information, "", "Run '%1 --help' for the usage.")                                 \
    /* the subfolders of a folder search */                                                        \
    X(RecursiveNeedsFolder, Error, "",                                                             \
      "--recursive walks the subfolders of a font folder: use it with --fonts DIR or --source "    \
      "folders")                                                                                   \
    /* a face found at several paths */                                                            \
    X(FacePathAndMore, Plain, "", "%1 (+%2 more)")                                                 \
    /* paths that cannot be opened, named with what stands in the way */                           \
    X(NoSuchFile, Error, "", "%1: no such file")                                                   \
    X(NoSuchFolder, Error, "", "%1: no such folder")                                               \
    X(PathIsAFolder, Error, "", "%1: is a folder, not a file")                                     \
    X(PathIsNotAFolder, Error, "", "%1: is not a folder")                                          \
    X(PathIsNotARegularFile, Error, "",                                                            \
      "%1: is not a regular file (a FIFO, a device or a socket)")                                  \
    X(PathLinkLoop, Error, "", "%1: too many levels of symbolic links")                            \
    X(PathUnreadable, Error, "", "%1: cannot be read: %2")                                         \
    X(NotAFontFile, Error, "", "%1: is not a font file FreeType can read")                         \
    X(FacesNotRead, Warning, "",                                                                   \
      "%1 of the %2 faces the file claims cannot be read: the file is damaged")                    \
    /* a damaged font database */                                                                  \
    X(DatabaseRecordsDamaged, Warning, "",                                                         \
      "The font database %1 is damaged: %2 of %3 records cannot be read and are skipped.")         \
    X(DatabaseTooLarge, Warning, "",                                                               \
      "The font database %1 is damaged: it holds %2 records, more than any font database (%3 at "  \
      "most), and is not read.")                                                                   \
    X(NoFontsAddedToDamagedDatabase, Error, "", "No fonts were added to it.")                      \
    X(RebuildDatabaseWithCommand, Information, "",                                                 \
      "Rebuild it with 'glyphscope-cli db build FOLDER...'.")                                      \
    X(RebuildDatabaseWithMenu, Information, "", "Rebuild it with Options > Refresh database.")     \
    X(CreateDatabaseInsteadOfDamaged, Question, "",                                                \
      "%1\nWould you like to create a new font database now?")                                     \
    /* cutting characters */                                                                       \
    X(CharactersAlreadyCut, Information, "",                                                       \
      "These characters are already cut: the picture has not changed since the last "              \
      "\"Crop Chars\".")                                                                           \
    X(NoCharacterFound, Information, "",                                                           \
      "No character was found: the picture holds no black ink to cut.")                            \
    X(NoCharacterCleanFirst, Question, "",                                                         \
      "No character was found. Characters must be black on white.\nClean the picture "             \
      "automatically and cut again?")                                                              \
    /* the character to search */                                                                  \
    X(NoSearchCharacter, Plain, "", "none")                                                        \
    X(GiveSearchCharacter, Information, "",                                                        \
      "Which character is the sample? Type it in the box beside \"Codepoint\", then press "        \
      "\"Find\".")                                                                                 \
    /* the preview page's picture pane */                                                          \
    X(PicturePaneTitle, Plain, "", "Reference picture")                                            \
    X(PicturePaneMoveHint, Plain, "", "Drag the title to move the panel over the list")            \
    /* the font viewer: what became of each program tried */                                       \
    X(NoFontViewerCouldShow, Warning, "",                                                          \
      "No font viewer could show %1.\n%2\nInstall a font viewer such as gnome-font-viewer (or "    \
      "font-manager) to view font files.")                                                         \
    X(ProgramNotInstalled, Plain, "", "%1: not installed")                                         \
    X(ProgramNotStarted, Plain, "", "%1: could not be started")                                    \
    X(DesktopOpenerFailed, Plain, "",                                                              \
      "%1: no program is set up for font files, or the one set up is missing (it ended with "      \
      "code %2)")                                                                                  \
    /* reading the letters of a picture */                                                         \
    X(TextReaderNoLanguageData, Warning, "",                                                       \
      "The letters were not read: the text reader found no English language data "                 \
      "(eng.traineddata) in %1. Install the package tesseract-ocr-eng, or set TESSDATA_PREFIX "    \
      "to a folder that holds that file.")                                                         \
    X(TextReaderDefaultFolder, Plain, "", "its data folder")                                       \
    X(NoLettersRead, Information, "", "No letters were read in \"%1\".")                           \
    X(GiveTextInstead, Information, "",                                                            \
      "Give the picture's text with --text, or its character with --codepoint or --char.")         \
    X(CharactersNotRead, Warning, "",                                                              \
      "%1 of the %2 characters of \"%3\" were not read and are left out of the search.")           \
    X(ReadLettersShareCharacters, Warning, "",                                                     \
      "%1: the text read, \"%2\", has letters that share a character (touching letters that "      \
      "could not be parted), so the fonts are ranked by the whole word")                           \
    X(PickWhenRead, Error, "",                                                                     \
      "--pick chooses the character of --codepoint or --char: leave it out when the text is read") \
    /* the answer of a search, by family */                                                        \
    X(SureMatch, Plain, "", "%1 (%2 % sure)")                                                      \
    X(NoSureMatch, Plain, "", "No sure match: the closest are %1")                                 \
    X(OnlyCloseMatch, Plain, "", "No sure match: the closest is %1")                               \
    X(ListAnd, Plain, "", "%1 and %2")                                                             \
    /* one-step identification */                                                                  \
    X(IdentifyNoInk, Information, "",                                                              \
      "No character was found: the cleaned picture holds no black ink to read.")                   \
    X(ReaderUnavailable, Information, "",                                                          \
      "%1\nType each character's letter under its picture to search.")                             \
    X(TileNoLetter, Plain, "",                                                                     \
      "No letter: this character is left out of the search until you type its letter.")            \
    X(TileDisagrees, Plain, "", "The reading and the cut disagree here: check the letter.")        \
    X(TileLeftOut, Plain, "", "Left out of the search.")                                           \
    X(AnswerNoRows, Plain, "",                                                                     \
      "No font matched: try another font source, or correct the letters.")                         \
    X(AnswerNoLetters, Plain, "", "Type the letters of the characters to search.")                 \
    X(NotAPicture, Information, "", "What was dropped is not a picture or a picture file.")        \
    X(ClipboardHoldsNoPicture, Information, "", "The clipboard holds no picture.")                 \
    X(ReadingLetters, Plain, "", "Reading the letters...")                                         \
    X(SearchingFonts, Plain, "", "Searching the fonts for these letters...")                       \
    X(ComparisonCaption, Plain, "", "Your picture, %1, and where they differ:")                    \
    X(ComparisonImpossible, Plain, "", "%1 cannot set these letters.")                             \
    X(AnswerRoughScore, Plain, "", "A rough score: only the best matches are compared closely.")   \
    X(CheckingReadLetters, Plain, "", "Checking the letters read against the best fonts...")       \
    /* the glyph-signature index */                                                                \
    X(IndexingFonts, Information, "", "Indexing the fonts (%1 to read)")                           \
    X(RankingIndexedFonts, Information, "", "Choosing the likely fonts from the index")            \
    X(IndexedFontsCount, Plain, "", "Indexed: %1 of %2")                                           \
    X(IndexBuilt, Information, "", "Indexed %1 files (%2 read anew, %3 faces) in %4: %5")          \
    X(IndexNotWritten, Error, "", "The glyph index %1 could not be written.")

// The enumerators take the values 0, 1, 2 and so on in table order, with no explicit values, and
// message() depends on that. InvalidSample is 0 and reads kMessages[0]; giving any enumerator its
// own value would shift every later lookup onto the wrong row.
enum class MessageId {
// Takes only the first column of each row. The helper macro is undefined straight after, so its
// name does not reach files that include this header.
#define GLYPHSCOPE_MESSAGE_ID(id, kind, title, text) id,
    GLYPHSCOPE_MESSAGES(GLYPHSCOPE_MESSAGE_ID)
#undef GLYPHSCOPE_MESSAGE_ID
};

// One entry of the table.
struct Message {
    // Equal to the entry's own index in kMessages, since both come from the same row.
    MessageId id;
    // Built as MessageKind:: plus the row's kind name, so a misspelt kind fails to compile.
    MessageKind kind;
    // Points at a string literal from the table, so the view stays valid for the whole run of the
    // program.
    std::string_view title; // empty: the program's name
    // Placeholder numbers are positions in the values list, one to nine of them. The same number
    // may appear more than once and is filled each time.
    std::string_view text;  // may hold the placeholders "%1".."%9"
};

// Every entry, in the order of MessageId.
inline constexpr Message kMessages[] = {
#define GLYPHSCOPE_MESSAGE_ENTRY(id, kind, title, text)                                            \
    {MessageId::id, MessageKind::kind, title, text},
    GLYPHSCOPE_MESSAGES(GLYPHSCOPE_MESSAGE_ENTRY)
#undef GLYPHSCOPE_MESSAGE_ENTRY
};

// id must be one of the enumerators; the array is indexed with no range check. Being constexpr,
// the lookup can also run at compile time.
inline constexpr const Message& message(MessageId id) {
    return kMessages[std::size_t(id)];
}
// The raw text, placeholders unfilled, as ScreenSource stores it for failures that take no values.
inline constexpr std::string_view messageText(MessageId id) {
    return message(id).text;
}
// The kind that decides a message box's icon.
inline constexpr MessageKind messageKind(MessageId id) {
    return message(id).kind;
}

// Replaces each "%N" (N from 1 to 9) in text by the N-th value, in one pass: a value that
// itself holds "%1" is not expanded again. A placeholder without a value and a "%" that is not
// followed by a digit stay as they are.
std::string fillPlaceholders(std::string_view text, std::span<const std::string_view> values);

// The message's text with its placeholders filled.
inline std::string formatMessage(MessageId id, std::span<const std::string_view> values) {
    // The span form suits values built at run time. The result is always a new string, even when
    // there are no values.
    return fillPlaceholders(messageText(id), values);
}
// Lets callers write formatMessage(MessageId::FontsCopied, {"3", "5"}) to get "3 of 5 font(s)
// copied". With no values, each "%N" in the text stays as written.
inline std::string formatMessage(MessageId id,
                                 std::initializer_list<std::string_view> values = {}) {
    // The span views the initializer list's backing array, which lives until the end of the
    // caller's full expression, long enough for fillPlaceholders to copy from it.
    return formatMessage(id, std::span(values.begin(), values.size()));
}

} // namespace glyphscope
