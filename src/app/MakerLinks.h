#pragma once

#include <QString>
#include <QUrl>

namespace glyphscope {

// The maker's addresses behind "Web page", "Contact" and the maker label.
inline const QString kMakerName = QStringLiteral("Corvane");
inline const QString kMakerHomePage = QStringLiteral("https://corvane.example/glyphscope/");
inline const QString kMakerSupportAddress = QStringLiteral("support@corvane.example");

// A new mail to the support address with the subject "Corvane Glyphscope - support" and an
// empty body.
QUrl supportMailUrl();

} // namespace glyphscope
