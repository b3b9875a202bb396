find_package(GTest REQUIRED)

set(MORVIX_XVFB_EXEC ${CMAKE_SOURCE_DIR}/tools/xvfb-exec)
set(MORVIX_TEST_ENV
  "SDL_AUDIODRIVER=dummy"
  "MORVIX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "MORVIX_BINARY_DIR=${CMAKE_BINARY_DIR}"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# morvix_add_test(NAME <name> SOURCES <files...> [LIBS <libs...>] [XVFB]
#                 [TIMEOUT <s>] [LABELS <labels...>])
# A GoogleTest executable registered as one CTest test, with the shared main
# of tests/main (an end before the test run has returned fails). XVFB runs it in a
# private virtual X server of its own (tools/xvfb-exec).
function(morvix_add_test)
  cmake_parse_arguments(MT "XVFB" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${MT_NAME} ${MT_SOURCES})
  target_link_libraries(${MT_NAME} PRIVATE ${MT_LIBS} morvix_test_main)
  target_include_directories(${MT_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  if(MT_XVFB)
    morvix_keep_libraries_loaded(${MT_NAME})
    add_test(NAME ${MT_NAME} COMMAND ${MORVIX_XVFB_EXEC} $<TARGET_FILE:${MT_NAME}>)
  else()
    add_test(NAME ${MT_NAME} COMMAND ${MT_NAME})
  endif()
  if(NOT MT_TIMEOUT)
    set(MT_TIMEOUT 300)
  endif()
  set_tests_properties(${MT_NAME} PROPERTIES
    ENVIRONMENT "${MORVIX_TEST_ENV}"
    TIMEOUT ${MT_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(MT_LABELS)
    set_tests_properties(${MT_NAME} PROPERTIES LABELS "${MT_LABELS}")
  endif()
endfunction()
