# rr_library(NAME [DEPS ...]): one static library from every source of the calling folder.
function(rr_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE rr_warnings)
endfunction()

# rr_game_layer(NAME FOLDER [DEPS ...]): one static library from the game folder's sources (the
# executable's entry, scenes/main.cpp, apart); an interface library while a folder has headers only.
function(rr_game_layer name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/scenes/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE rr_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# rr_test(NAME [DEPS ...] [PROPERTIES name value ...]): one GoogleTest binary from every *_test.cpp
# of the calling folder. PROPERTIES go to each of its tests (one value each: a list would be split).
# rr_test(name DEPS libs... [SCREEN] [PROPERTIES ...]): one test binary from the folder's *.cpp.
# SCREEN: the tests draw with the real renderer, Mesa's software rasteriser (the same picture on
# every machine), in a virtual X server the binary starts itself when no display is set
# (tests/render/XvfbDisplay.h); leaks inside the graphics libraries are theirs (tests/lsan.supp),
# our own code stays leak-checked. The leak checker skips thread-local memory there: with the
# graphics stack loaded, GCC 12's checker can find a garbage dynamic-TLS entry at exit and crash
# in its scan. Skipping it can only report more (a block held from thread-local storage alone),
# never hide a leak; the loader's own blocks, held that way, are in the suppressions.
function(rr_test name)
  cmake_parse_arguments(ARG "SCREEN" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(properties ${ARG_PROPERTIES})
  if(ARG_SCREEN)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/render/XvfbDisplay.cpp)
    list(REMOVE_DUPLICATES sources)
    list(APPEND ARG_DEPS rr_window)
    list(APPEND properties
      ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1
      ENVIRONMENT_MODIFICATION LSAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:use_tls=0)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rr_test_support GTest::gtest GTest::gtest_main rr_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${properties})
endfunction()
