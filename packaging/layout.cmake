# Where the installed app finds its fonts, from the folder it runs in: every
# build of the app needs it, the sanitizer build too.
include(GNUInstallDirs)

set(MARALUME_FONTS_SUBDIR "maralume/fonts")
file(RELATIVE_PATH MARALUME_FONTS_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_DATADIR}/${MARALUME_FONTS_SUBDIR}")
target_compile_definitions(platform PRIVATE MARALUME_FONTS_FROM_BIN="${MARALUME_FONTS_FROM_BIN}")
