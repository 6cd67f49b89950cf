# The Debian package (scripts/package runs CPack): the installed tree under /usr, stripped, with
# the library dependencies found by dpkg-shlibdeps and the fonts the game looks for at run time.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tindlebox")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Kelvaro Games <games@kelvaro.com>")
set(CPACK_PACKAGE_VENDOR "Kelvaro")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grid puzzle games on one screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tindlebox is a collection of grid puzzle games on one screen, paged with\nprevious and next buttons. Each game keeps its own board, score, best score\nand colour theme between launches; coins drop during play and unlock more\ngames and themes.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TB_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-gargi | fonts-lohit-deva")
# Bold Hindi; without it bold Devanagari is emboldened from the regular face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-sil-annapurna")
include(CPack)
