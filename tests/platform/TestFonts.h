#pragma once

// Font files the font-layer and rendering tests use: Debian's installed fonts and the fixtures
// generated at build time (GLYPHSCOPE_FONT_FIXTURES).

#include <string>

namespace glyphscope::testfonts {

inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
inline const std::string kDejaVuSans = kDejaVu + "DejaVuSans.ttf";
inline const std::string kDejaVuSansBold = kDejaVu + "DejaVuSans-Bold.ttf";
inline const std::string kDejaVuSansMono = kDejaVu + "DejaVuSansMono.ttf";
inline const std::string kDejaVuSerif = kDejaVu + "DejaVuSerif.ttf";
inline const std::string kNimbusSansOtf =
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
inline const std::string kNimbusSansPfb = "/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb";
inline const std::string kMsSansSerifFon = "/usr/share/wine/fonts/sserife.fon";

inline std::string fixture(const std::string& name) {
    return std::string(GLYPHSCOPE_FONT_FIXTURES) + "/" + name;
}
// "GS Twin Sans" and "GS Twin Serif" in one collection.
inline std::string twinCollection() {
    return fixture("twin.ttc");
}
// "GS Semilight": one face of weight 350, no bold or italic companion.
inline std::string semilight() {
    return fixture("weight350.ttf");
}
// "GS Tall Line": a maths face's line, its baseline 2.4 em below the line's top.
inline std::string tallLine() {
    return fixture("tallline.ttf");
}
// "GS Deep Line": letters 1.5 em below the line's top, lower than in a Latin face.
inline std::string deepLine() {
    return fixture("deepline.ttf");
}
// "GS Digits Only": digits and the space, no letter.
inline std::string digitsOnly() {
    return fixture("digitsonly.ttf");
}
// "GS Wide Advance": its "H" advances 32 em.
inline std::string wideAdvance() {
    return fixture("wideadvance.ttf");
}
// "GS Huge Glyphs": 16 units to the em, its glyphs some ninety ems tall.
inline std::string hugeGlyphs() {
    return fixture("hugeglyphs.ttf");
}
// Metrics in a PFM/ folder below the outlines; face "Nimbus Sans", bold.
inline std::string nimbusBoldSpec() {
    return fixture("type1/PFM/NimbusSans-Bold.pfm") + "|" + fixture("type1/NimbusSans-Bold.PFB");
}

} // namespace glyphscope::testfonts
