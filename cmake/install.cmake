# What `cmake --install` puts where: the game in bin/, its assets in share/tindlebox/ (the game
# finds them relative to its own binary), and what a desktop needs to list and show it: a
# .desktop entry, icons in the hicolor sizes, AppStream metadata and a man page. The version and
# the release date are stamped from here into everything that names them.
include(GNUInstallDirs)

set(TB_APP_ID "com.kelvaro.tindlebox" CACHE STRING "The application id: desktop entry, icon and metadata names")
set(TB_HOMEPAGE_URL "https://kelvaro.com/tindlebox/" CACHE STRING "The project's web page, ending in /")
set(TB_RELEASE_DATE "2026-12-24")

set(packaging "${CMAKE_SOURCE_DIR}/packaging")
set(stamped "${CMAKE_BINARY_DIR}/packaging")
configure_file("${packaging}/tindlebox.desktop.in" "${stamped}/${TB_APP_ID}.desktop" @ONLY)
configure_file("${packaging}/tindlebox.metainfo.xml.in" "${stamped}/${TB_APP_ID}.metainfo.xml" @ONLY)
configure_file("${packaging}/tindlebox.6.in" "${stamped}/tindlebox.6" @ONLY)
configure_file("${packaging}/changelog.in" "${stamped}/changelog" @ONLY)

# Debian keeps manuals and changelogs compressed, without a time stamp in the gzip header.
find_program(TB_GZIP gzip REQUIRED)
foreach(file tindlebox.6 changelog)
  add_custom_command(OUTPUT "${stamped}/${file}.gz"
                     COMMAND "${TB_GZIP}" -9nc "${stamped}/${file}" > "${stamped}/${file}.gz"
                     DEPENDS "${stamped}/${file}" VERBATIM)
endforeach()
add_custom_target(tb_packaging ALL DEPENDS "${stamped}/tindlebox.6.gz" "${stamped}/changelog.gz")

install(TARGETS tindlebox RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tindlebox/assets")
install(FILES "${stamped}/${TB_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${stamped}/${TB_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${stamped}/tindlebox.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${packaging}/copyright" "${stamped}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${packaging}/icons/${size}/tindlebox.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${TB_APP_ID}.png")
endforeach()
