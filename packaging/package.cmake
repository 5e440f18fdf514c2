# The Debian package: cpack -G DEB in a Release build configured as scripts/package_test.sh
# does (LH_ASSET_DIR empty, the program in games/, Debian's hardening flags, no build folder
# in the binary). Included last by the root CMakeLists.txt, after every install rule.

# The version with its Debian revision: the upstream version of the project, then the
# revision of packaging/debian/changelog's newest entry (the package test checks they agree).
set(LH_DEBIAN_REVISION 1)
set(CPACK_PACKAGE_NAME lanternhall)
set(CPACK_PACKAGE_VENDOR "The Lanternhall developers")
set(CPACK_PACKAGE_CONTACT "Lanternhall developers <developers@lanternhall.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lanternhall.org/")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${LH_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click escape-room game in three lantern-lit rooms")
# The long description, in lines a package list shows as they are (CPack puts the summary
# above it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lanternhall is an escape-room game played with the mouse: look around three
levels of rooms lit by lanterns, open drawers and boxes, pick up what you
find, use it where it fits and solve each room's puzzles to find the way out.
.
Progress is saved as you play, so a level can be left and taken up again
later. The game shows no adverts and sends nothing anywhere.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lanternhall)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the program links (dpkg-shlibdeps); the font it draws its text
# with is read as a file, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Files and folders of the package belong to root, whoever builds it.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
