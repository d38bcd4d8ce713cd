# Where the installed app finds its fonts and its download module, from the
# folder it runs in: every build of the app needs it, the sanitizer build too.
include(GNUInstallDirs)

set(MARALUME_FONTS_SUBDIR "maralume/fonts")
file(RELATIVE_PATH MARALUME_FONTS_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_DATADIR}/${MARALUME_FONTS_SUBDIR}")
target_compile_definitions(platform PRIVATE MARALUME_FONTS_FROM_BIN="${MARALUME_FONTS_FROM_BIN}")

set(MARALUME_MODULES_SUBDIR "maralume")
file(RELATIVE_PATH MARALUME_MODULES_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_LIBDIR}/${MARALUME_MODULES_SUBDIR}")
target_compile_definitions(platform PRIVATE MARALUME_MODULES_FROM_BIN="${MARALUME_MODULES_FROM_BIN}")
