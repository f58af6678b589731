/*
 * Parses the arguments with Qt's parser and turns each positional picture into an absolute path
 * against the current folder; an empty list means no pictures were given.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace glyphscope {

QStringList picturesFromCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Identifies the typeface of lettering in a picture: open the picture, clean it, cut "
        "out its characters and find the fonts that draw them alike.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("picture", "A picture to open on the image page.", "[picture...]");
    // Besides --help and --version, process() also ends the program with a message when it meets
    // an unknown option.
    parser.process(arguments);
    QStringList pictures;
    for (const QString& argument : parser.positionalArguments())
        pictures.append(QFileInfo(argument).absoluteFilePath());
    return pictures;
}

} // namespace glyphscope
