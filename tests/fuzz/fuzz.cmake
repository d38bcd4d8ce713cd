# libFuzzer targets of the loaders, included from the top CMakeLists when
# MARALUME_FUZZ is on. Each target also becomes a 30-second ctest run over its
# committed seeds, so CI keeps the harnesses building and fails on a crash.
find_package(Qt6 REQUIRED COMPONENTS Core Gui)

# The photo loader alone: the rest of the platform layer is not fuzzed.
add_library(fuzz_photo_loader STATIC "${CMAKE_SOURCE_DIR}/platform/photo.cpp")
target_link_libraries(fuzz_photo_loader PUBLIC core Qt6::Core Qt6::Gui)

set(MARALUME_FUZZ_SEEDS "${CMAKE_SOURCE_DIR}/tests/fuzz")
# Per target: its libFuzzer options. Inputs beyond a few pages only slow the
# search down; the photo run holds memory to what one picture of the largest
# announced size may take (256 MB of pixels, and the shrunk copies).
set(FUZZ_OPTIONS_progress -max_len=16384 -timeout=10 -dict=${MARALUME_FUZZ_SEEDS}/progress.dict)
set(FUZZ_OPTIONS_content -max_len=16384 -timeout=10 -dict=${MARALUME_FUZZ_SEEDS}/content.dict)
set(FUZZ_OPTIONS_photo -max_len=65536 -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=512
  -dict=${MARALUME_FUZZ_SEEDS}/photo.dict)

set(json_suite "${MARALUME_SHARED_TESTDATA}/jsontestsuite")

foreach(name progress content photo)
  add_executable(fuzz_${name} "${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_${name}.cpp")
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  if(name STREQUAL "photo")
    target_link_libraries(fuzz_${name} PRIVATE fuzz_photo_loader)
  else()
    target_link_libraries(fuzz_${name} PRIVATE core)
  endif()
  # The options file is read by `make fuzz`, so both runs use the same limits.
  string(JOIN " " options ${FUZZ_OPTIONS_${name}})
  file(WRITE "${CMAKE_BINARY_DIR}/fuzz_${name}.options" "${options}\n")

  # New entries go to a scratch folder; the committed seeds are only read.
  set(scratch "${CMAKE_BINARY_DIR}/ci-corpus/${name}")
  set(crashes "${CMAKE_BINARY_DIR}/crashes/${name}")
  set(seeds "${MARALUME_FUZZ_SEEDS}/${name}")
  if(NOT name STREQUAL "photo" AND EXISTS "${json_suite}")
    list(APPEND seeds "${json_suite}")
  endif()
  file(MAKE_DIRECTORY "${scratch}" "${crashes}")
  add_test(NAME fuzz_${name}
    COMMAND fuzz_${name} ${FUZZ_OPTIONS_${name}} -max_total_time=30 -print_final_stats=1
            -artifact_prefix=${crashes}/ "${scratch}" ${seeds})
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 180
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endforeach()
