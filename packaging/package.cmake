# Installing and the Debian package: the app and the tool in bin/, the fonts
# with their licences in share/maralume/fonts (where an installed app looks
# first), the desktop entry, the AppStream metainfo and the icon.
set(MARALUME_APP_ID "pt.maralume.Maralume")
set(MARALUME_PACKAGING "${CMAKE_SOURCE_DIR}/packaging")

install(TARGETS maralume maralume-tool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS maralume-net maralume-svg maralume-speech LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/${MARALUME_MODULES_SUBDIR}"
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The colour emoji font is not shipped: the package depends on Debian's.
set(MARALUME_FONT_FILES
  Baloo2-Bold.ttf Baloo2-ExtraBold.ttf Baloo2-OFL.txt
  Nunito-Bold.ttf Nunito-ExtraBold.ttf Nunito-OFL.txt
  PlaywritePT.ttf PlaywritePT-OFL.txt)
list(TRANSFORM MARALUME_FONT_FILES PREPEND "${CMAKE_SOURCE_DIR}/assets/fonts/"
  OUTPUT_VARIABLE MARALUME_FONT_PATHS)
install(FILES ${MARALUME_FONT_PATHS} DESTINATION "${CMAKE_INSTALL_DATADIR}/${MARALUME_FONTS_SUBDIR}")

install(FILES "${MARALUME_PACKAGING}/${MARALUME_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${MARALUME_PACKAGING}/${MARALUME_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${MARALUME_PACKAGING}/${MARALUME_APP_ID}.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# Debian wants the changelog and the manual pages compressed, reproducibly.
find_program(GZIP gzip REQUIRED)
set(MARALUME_GZIPPED)
foreach(page changelog maralume.1 maralume-tool.1)
  set(out "${CMAKE_BINARY_DIR}/packaging/${page}.gz")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
    COMMAND sh -c "${GZIP} -9 -n -c \"$0\" > \"$1\"" "${MARALUME_PACKAGING}/${page}" "${out}"
    DEPENDS "${MARALUME_PACKAGING}/${page}"
    VERBATIM)
  list(APPEND MARALUME_GZIPPED "${out}")
endforeach()
add_custom_target(packaging_pages ALL DEPENDS ${MARALUME_GZIPPED})
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" "${MARALUME_PACKAGING}/copyright"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${CMAKE_BINARY_DIR}/packaging/maralume.1.gz"
  "${CMAKE_BINARY_DIR}/packaging/maralume-tool.1.gz"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maralume)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Equipa Maralume")
set(CPACK_PACKAGE_CONTACT "Equipa Maralume <equipa@maralume.pt>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learning games for the four years of primary school")
# The synopsis is the summary above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Maralume is a learning app for children in the four years of Portuguese
primary school: maths, Portuguese, Estudo do Meio, English and a mixed
challenge, in rounds of ten questions read aloud, with an octopus mascot
to dress, mini-games, and a parents' area with reports, goals and a daily
time limit. Its texts are in European Portuguese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://maralume.pt/")
set(CPACK_STRIP_FILES ON)
# The Qt libraries and the rest of what the binaries link come from
# dpkg-shlibdeps; what the app loads or draws with at run time is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "speech-dispatcher, speech-dispatcher-espeak-ng, espeak-ng, qt6-speech-speechd-plugin, qt6-image-formats-plugins")
include(CPack)

# Where `make package` leaves the package, for the tests.
execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE MARALUME_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(MARALUME_DEB "${CMAKE_BINARY_DIR}/maralume_${PROJECT_VERSION}_${MARALUME_DEB_ARCH}.deb")

# The package's own checks. Those that need the package skip without it;
# `make test` builds it first.
add_executable(install_test tests/package/install_test.cpp)
target_link_libraries(install_test PRIVATE Qt6::Gui Qt6::Test)
target_compile_definitions(install_test PRIVATE
  DEB_PATH="${MARALUME_DEB}" APP_PATH="$<TARGET_FILE:maralume>"
  MODULES_DIR="${CMAKE_INSTALL_LIBDIR}/${MARALUME_MODULES_SUBDIR}")
add_test(NAME install_test COMMAND install_test)
set_tests_properties(install_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1" SKIP_REGULAR_EXPRESSION "SKIP   : ")

find_program(LINTIAN lintian)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
# A clean desktop entry has not even a hint.
add_test(NAME desktop_entry_valid COMMAND sh -c
  "out=$(\"$0\" \"$1\" 2>&1) && [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
  "${DESKTOP_FILE_VALIDATE}" "${MARALUME_PACKAGING}/${MARALUME_APP_ID}.desktop")
# Offline: the screenshot and home page addresses are the project's own domain.
add_test(NAME metainfo_valid COMMAND "${APPSTREAMCLI}" validate --no-net
  "${MARALUME_PACKAGING}/${MARALUME_APP_ID}.metainfo.xml")
add_test(NAME package_lintian COMMAND sh -c
  "[ -f \"$1\" ] || { echo \"no package at $1: run make package\"; exit 77; }; \"$0\" --fail-on error \"$1\""
  "${LINTIAN}" "${MARALUME_DEB}")
set_tests_properties(package_lintian PROPERTIES SKIP_RETURN_CODE 77)
