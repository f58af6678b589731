# The Debian package of Glyphscope: `cpack -G DEB` in a build folder (scripts/package.sh).
# Library dependencies are worked out by dpkg-shlibdeps from the installed programs.
set(CPACK_PACKAGE_NAME glyphscope)
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the typeface of lettering in a picture")
set(CPACK_PACKAGE_DESCRIPTION
    "Glyphscope identifies the typeface of lettering in a picture. It draws a character cut \
from the picture in every candidate font (installed fonts, a folder of font files or its own \
font database), compares each drawing with the sample pixel by pixel and lists the fonts that \
match best. The package holds the desktop program glyphscope and the command-line tool \
glyphscope-cli.")
set(CPACK_PACKAGE_CONTACT "Corvane <support@corvane.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY glyphscope)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins and data that Qt and fontconfig load at run time, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, libqt6svg6, fontconfig, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-font-viewer | font-manager")

include(CPack)
