# `cpack -G DEB` in a build folder makes dedozo_<version>_amd64.deb of what `cmake --install`
# installs, under /usr. The libraries the program loads are found by dpkg-shlibdeps; the fonts
# it asks fontconfig for are named here, as no tool can see them.
#
# Installing (and so packaging) takes what is built and builds nothing more: scripts/package.sh
# builds only the program and its icons, the package test packs the build it runs in.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_PACKAGE_NAME dedozo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "options trading game on the soybean-meal future")
set(CPACK_PACKAGE_DESCRIPTION "A market clock moves the price of a soybean-meal future day by day; the player \
trades the future and a call and a put on it within margin rules, and after 150 market days the game settles \
and shows the return.")
set(CPACK_PACKAGE_CONTACT "The dedozo developers <maintainers@users.noreply.c-seed-6b36201d.example>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-wine, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DEDOZO_HOMEPAGE})
include(CPack)
