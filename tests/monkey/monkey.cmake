# The real app under random input, killed at any moment, played for hundreds of
# rounds and on a disk that fills up: Qt Test programs that drive the app as a
# child process (in the sanitizer build, the app built with ASan and UBSan).

# Preloaded into the app: a disk that fills up, or a crash inside a save. It is
# never instrumented, so that it can load before the sanitizer's runtime.
add_library(disk_shim MODULE tests/monkey/disk_shim.cpp)
target_compile_options(disk_shim PRIVATE -fno-sanitize=all)
target_link_options(disk_shim PRIVATE -fno-sanitize=all)
target_link_libraries(disk_shim PRIVATE ${CMAKE_DL_LIBS})

function(maralume_app_test name)
  add_executable(${name} tests/monkey/${name}.cpp)
  target_link_libraries(${name} PRIVATE core Qt6::Core Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${MARALUME_TEST_DATA}"
    APP_PATH="$<TARGET_FILE:maralume>"
    TOOL_PATH="$<TARGET_FILE:maralume-tool>"
    SHIM_PATH="$<TARGET_FILE:disk_shim>")
  add_dependencies(${name} maralume maralume-tool disk_shim)
  add_test(NAME ${name} COMMAND ${name})
  # A long run is one test function: Qt Test's watchdog would end it at 5 minutes.
  set_tests_properties(${name} PROPERTIES TIMEOUT 1800
    ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1800000;${ARGN}")
endfunction()

# The short runs of make test; make monkey and make soak set the long ones.
if(MARALUME_SANITIZE)
  maralume_app_test(monkey_test "MONKEY_SEEDS=2;MONKEY_EVENTS=600;MONKEY_KILLS=8")
  maralume_app_test(disk_test)
else()
  maralume_app_test(monkey_test "MONKEY_SEEDS=1;MONKEY_EVENTS=500;MONKEY_KILLS=6")
  maralume_app_test(disk_test)
  maralume_app_test(soak_test "SOAK_ROUNDS=60")
endif()
