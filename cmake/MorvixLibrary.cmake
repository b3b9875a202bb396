# morvix_library(NAME <target> [LIBS <libs...>])
# A static library of every .cpp in the calling folder.
function(morvix_library)
  cmake_parse_arguments(ML "" "NAME" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${ML_NAME} STATIC ${sources})
  target_include_directories(${ML_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ML_LIBS)
    target_link_libraries(${ML_NAME} PUBLIC ${ML_LIBS})
  endif()
endfunction()

# morvix_keep_libraries_loaded(<target>): in sanitizer builds, dlclose does
# nothing in that program, so leaks inside unloaded GL drivers stay
# attributable to their library (see tests/lsan.supp).
function(morvix_keep_libraries_loaded target)
  if(MORVIX_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/KeepLibrariesLoaded.cpp)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
endfunction()

