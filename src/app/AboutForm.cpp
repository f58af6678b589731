/*
 * Builds the about box once, at construction: icon, name, version line, maker, two clickable
 * labels and a Close button, in a top row and a bottom row. The web label opens the home page and
 * the contact label opens a mail message with a preset subject and an empty body, both through the
 * desktop's default handlers.
 */
#include "app/AboutForm.h"

#include "app/AppIcon.h"
#include "app/MakerLinks.h"
#include "gui/widgets/HoverLabel.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace glyphscope {

// Builds a mailto link whose query carries the subject and an empty body for the mail program to
// fill in.
QUrl supportMailUrl() {
    QUrl url("mailto:" + kMakerSupportAddress);
    QUrlQuery query;
    query.addQueryItem("subject", "Corvane Glyphscope - support");
    query.addQueryItem("body", "");
    url.setQuery(query);
    return url;
}

// The three numbers come from build-time macros, so the text is fixed when the program is
// compiled.
QString TAboutForm::versionText() {
    return QString("Version: %1.%2.%3")
        .arg(GLYPHSCOPE_VERSION_MAJOR)
        .arg(GLYPHSCOPE_VERSION_MINOR)
        .arg(GLYPHSCOPE_VERSION_PATCH);
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutForm");
    setWindowTitle("About..");

    auto* icon = new QLabel(this);
    icon->setPixmap(appIcon().pixmap(64, 64));
    auto* name = new QLabel("Glyphscope 4", this);
    QFont big = name->font();
    // The name's font is the label's default scaled by 1.6, not a fixed size, so it stays in
    // proportion to the desktop font.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    linfo = new QLabel(versionText(), this);
    linfo->setObjectName("linfo");
    auto* maker = new QLabel(kMakerName, this);

    // Both looks keep the same grey; the hover look differs only in having both of its flags set.
    const HoverLabel::Look plain{kLinkGrey, false, false};
    const HoverLabel::Look hover{kLinkGrey, true, true};
    lbweb = new HoverLabel("Web page", plain, hover, this);
    lbweb->setObjectName("lbweb");
    lbcontact = new HoverLabel("Contact", plain, hover, this);
    lbcontact->setObjectName("lbcontact");
    connect(lbweb, &HoverLabel::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(kMakerHomePage)); });
    connect(lbcontact, &HoverLabel::clicked, this,
            [] { QDesktopServices::openUrl(supportMailUrl()); });

    btnclose = new QPushButton("Close", this);
    btnclose->setObjectName("btnclose");
    // accept hides the dialog rather than deleting it, so the same box is shown again next time.
    connect(btnclose, &QPushButton::clicked, this, &QDialog::accept);

    auto* facts = new QVBoxLayout;
    facts->addWidget(name);
    facts->addWidget(linfo);
    facts->addWidget(maker);
    facts->addSpacing(8);
    facts->addWidget(lbweb);
    facts->addWidget(lbcontact);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(facts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(bottom);
    // The size is fixed at the layout's preferred size but never below 320 by 200; a hint of 280
    // by 230 gives a box of 320 by 230.
    setFixedSize(sizeHint().expandedTo(QSize(320, 200)));
}

} // namespace glyphscope
