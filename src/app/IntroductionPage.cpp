/*
 * Builds the first wizard page as one column: wrapped instruction texts, a group that sets a raw
 * lettering picture beside a prepared one, and a row with one cropped character picture for each
 * letter of the word. A check box sits at the bottom. Every picture is drawn once, in the
 * constructor, by the functions of IntroPictures. Every widget gets the page or one of its group
 * boxes as parent, so Qt deletes them with the page.
 */
#include "app/IntroductionPage.h"

#include "app/IntroPictures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text keeps characters such as "-->" and quotes shown literally instead of being read
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* pictureLabel(const QPixmap& picture, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setFrameShape(QFrame::Box);
    // The Box frame takes one pixel on each side, so the label is 2 pixels larger than the picture
    // to show it whole.
    label->setFixedSize(picture.size() + QSize(2, 2));
    return label;
}

} // namespace

IntroductionPage::IntroductionPage(QWidget* parent) : QWidget(parent) {
    setObjectName("MainPanel");
    setToolTip("Introduction page. Please read carefully  instructions above.");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 8);
    layout->addWidget(textLabel(
        "Ever wanted to find a font just like the one used in logos, newspapers or book titles? "
        "You have an image, but you haven't a clue what the font is used? This tool will browse "
        "trough your system fonts, folders or font database to find this font or just similar "
        "with character(s) cropped from image. ",
        this));
    layout->addWidget(textLabel(
        "The best way to prepare image is to use any DTP tool (InDesign, Photoshop) or at least "
        "advanced Image editor. Glyphscope has built in several tools for image editing.",
        this));
    layout->addWidget(textLabel(
        "Finally, by pressing \"Crop Chars\" button characters from image will be cropped and "
        "ready for use. Now you can start searching for identical or similar font from "
        "systemfonts, database or folders.",
        this));
    layout->addWidget(textLabel(
        "For better results, Search first characters that are unique to this font.", this));
    layout->addWidget(textLabel("Press Image -> Sample images from main menu to open sample "
                                "images. Follow instructions on balloon-hint placed in "
                                "left-bottom corner!",
                                this));

    // Both example pictures share this size, so the raw and prepared lettering line up in the
    // grid's second column.
    const QSize pictureSize(240, 72);
    auto* prepare = new QGroupBox(
        " Try to get the text horizontal and make sure letters are not touching!! ", this);
    auto* examples = new QGridLayout;
    examples->addWidget(new QLabel("If you have an image like -->", prepare), 0, 0);
    examples->addWidget(pictureLabel(rawLetteringPicture(pictureSize), prepare), 0, 1);
    examples->addWidget(new QLabel("You must get an image like -->", prepare), 1, 0);
    examples->addWidget(pictureLabel(preparedLetteringPicture(pictureSize), prepare), 1, 1);
    // The empty third column takes all spare width, keeping the texts and pictures packed to the
    // left.
    examples->setColumnStretch(2, 1);
    auto* prepareLayout = new QVBoxLayout(prepare);
    prepareLayout->addLayout(examples);
    prepareLayout->addWidget(
        textLabel("Image ready for use is like from sample picture below - BITMAP (*.bmp) image "
                  "with  black characters on white background. Glyphscope automatically convert "
                  "JPG,GIF,PNG and ICO files to BMP format.",
                  prepare));
    prepareLayout->addWidget(
        textLabel("Those images can be edited with Glyphscope successfully!", prepare));
    layout->addWidget(prepare);

    auto* characters = new QGroupBox("Characters prepared for searching process", this);
    auto* characterRow = new QHBoxLayout(characters);
    // This word is written separately from the one IntroPictures draws; changing only one makes
    // the cropped characters disagree with the lettering pictures.
    for (QChar c : QString("Glyph"))
        characterRow->addWidget(pictureLabel(preparedCharacterPicture(c, 56), characters), 0,
                                Qt::AlignBottom);
    characterRow->addStretch();
    layout->addWidget(characters);

    // The stretch takes the spare height so the check box stays at the bottom of the page.
    layout->addStretch();
    // The constructor only creates the check box; its state is reached through the public member.
    cbcheckshow = new QCheckBox("Don't show this page next time", this);
    cbcheckshow->setObjectName("cbcheckshow");
    layout->addWidget(cbcheckshow);
}

} // namespace glyphscope
