# The Debian package of the installed tree: scripts/build-package.sh runs cpack with it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME macularium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Macularium developers <macularium@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "evaluation of projection drawings of the Sun")
set(CPACK_PACKAGE_DESCRIPTION
    "Macularium is for amateur solar observers who draw the Sun by projection onto
a paper protocol. For every observing session it records the date and time,
the observer, the protocol radius and the observing conditions, and the
sunspot groups measured on the drawing. It computes the Sun's orientation and
the groups' heliographic positions, draws the disk, evaluates the drawing
(groups, spots and relative numbers), checks the Inter-Sol counts and computes
the Inter-Sol index. The interface is in Czech.
.
The package holds the desktop program macularium and the command-line tool
macularium-cli, which reads, converts, reports, exports and draws the data
files without a display.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibs cannot see them: Qt's Czech texts (without them Qt's own dialogs
# turn English without a word), the SVG image and icon plugins and the TIFF plugin for scans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6svg6, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
