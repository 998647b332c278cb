# Shared build settings for every target of the project.

if(VANDREL_SANITIZE STREQUAL "address")
  set(VANDREL_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(VANDREL_SANITIZE STREQUAL "thread")
  set(VANDREL_SAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
else()
  set(VANDREL_SAN_FLAGS "")
endif()
if(VANDREL_SAN_FLAGS)
  add_compile_options(${VANDREL_SAN_FLAGS})
  add_link_options(${VANDREL_SAN_FLAGS})
  # A sanitizer's report needs file and line only: line tables build much faster than
  # full debug information, and -O1 (what the sanitizers are made for) faster than -O2.
  foreach(lang CXX C)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" flags "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
    string(REGEX REPLACE "(^| )-O2( |$)" "\\1-O1\\2" flags "${flags}")
    set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${flags}")
  endforeach()
endif()

# LLVM's linker, where installed, links the large test programs several times faster.
find_program(VANDREL_LLD ld.lld)
if(VANDREL_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The test programs share one precompiled header: GoogleTest and the standard library it
# brings, which every test file parses again otherwise (a good part of a test file's
# compile). A compiler launcher such as ccache cannot cache a compile that reads a
# precompiled header without settings of its own (README.md), so with a launcher the
# default is off.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(vandrel_test_pch_default OFF)
else()
  set(vandrel_test_pch_default ON)
endif()
option(VANDREL_TEST_PCH "Compile the test programs with a shared precompiled header" ${vandrel_test_pch_default})

# Warnings for the project's own code.
function(vandrel_defaults target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# vandrel_test(<name> [TITLE] [DISPLAY] LABELS <label...> SOURCES <src...> LIBS <lib...> [ENV <k=v...>]
#              [THREADED_CASES <regex>] [SHARDS <n>])
# A GoogleTest executable registered with CTest as one test that runs all its cases in
# one process (cmake/VandrelTestCases.cmake lists them after each link), with every label
# (default: unit). TITLE builds the title folder first and hands its path to the test as
# VANDREL_TEST_TITLE_DIR. DISPLAY: some cases open a real window, so the program runs
# with a virtual X server of its own (Tools/with-display, Xvfb) and also carries the
# label "display".
# The label "threaded" puts cases in the ThreadSanitizer run. THREADED_CASES gives it only
# to the cases whose "Suite.Name" matches: those that cross threads (loading, sound
# completions, the frame loop); they run as the test "<name>.threaded", the others as
# "<name>". A long table of one screen's behaviour checks no thread of its own, and stays
# in the ASan run. SHARDS splits a long program's (other) cases over n processes.
# One case: <build>/<folder>/<name> --gtest_filter=Suite.Name
function(vandrel_test name)
  cmake_parse_arguments(T "TITLE;DISPLAY" "THREADED_CASES;SHARDS" "LABELS;SOURCES;LIBS;ENV" ${ARGN})
  set(T_ALL_LABELS ${T_LABELS})
  if(T_THREADED_CASES)
    list(APPEND T_ALL_LABELS threaded)
  endif()
  # The ThreadSanitizer build exists only for the threaded tests.
  if(VANDREL_SANITIZE STREQUAL "thread" AND NOT "threaded" IN_LIST T_ALL_LABELS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  vandrel_defaults(${name})
  # A test's own code is a list of checks: unoptimised, it builds several times faster,
  # and the engine it drives keeps the build's optimisation.
  target_compile_options(${name} PRIVATE -O0)
  vandrel_test_headers(${name})
  if(T_TITLE)
    target_compile_definitions(${name} PRIVATE VANDREL_TEST_TITLE_DIR="${VANDREL_TITLE_DIR}/")
    add_dependencies(${name} title)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(VANDREL_SANITIZE STREQUAL "thread")
    list(APPEND T_ENV TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan-suppressions.txt)
  endif()
  # The programs the run of this flavour needs, with what they need, and nothing else.
  if(NOT TARGET TestPrograms)
    add_custom_target(TestPrograms)
  endif()
  add_dependencies(TestPrograms ${name})
  set(emulator "")
  if(T_DISPLAY)
    list(APPEND T_LABELS display)
    set(emulator ${PROJECT_SOURCE_DIR}/Tools/with-display)
  endif()

  # After each link the program's cases are listed; CTest adds the tests from the list
  # (cmake/VandrelTestCases.cmake), so a changed label or THREADED_CASES needs no relink.
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D VANDREL_LIST_CASES=ON -D EXE=$<TARGET_FILE:${name}>
            -D WORKDIR=${CMAKE_CURRENT_SOURCE_DIR} -D CASES_FILE=${base}_cases.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/VandrelTestCases.cmake
    BYPRODUCTS ${base}_cases.txt
    VERBATIM)
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
    "set(NAME [==[${name}]==])
set(EXE [==[$<TARGET_FILE:${name}>]==])
set(WORKDIR [==[${CMAKE_CURRENT_SOURCE_DIR}]==])
set(LABELS [==[${T_LABELS}]==])
set(ENV [==[${T_ENV}]==])
set(EMULATOR [==[${emulator}]==])
set(THREADED_CASES [==[${T_THREADED_CASES}]==])
set(SHARDS [==[${T_SHARDS}]==])
set(CASES_FILE [==[${base}_cases.txt]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/VandrelTestCases.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# vandrel_test_headers(<test program>): compiles the program with the precompiled header
# that VandrelTestHeaders makes, when VANDREL_TEST_PCH is on. The compiler takes it only
# where the program's flags and definitions are those VandrelTestHeaders was compiled with:
# the test programs' flags are one set, with _REENTRANT (which SDL's flags bring to most
# of them, and which is harmless on glibc) defined in all, and -Winvalid-pch says so when
# a program strays.
function(vandrel_test_headers name)
  if(NOT VANDREL_TEST_PCH)
    return()
  endif()
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  target_compile_options(${name} PRIVATE -Winvalid-pch)
  if(NOT TARGET VandrelTestHeaders)
    # A program of its own, built like a test program, so the header is made once and
    # whichever test programs a tree builds can all take it.
    add_executable(VandrelTestHeaders EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/TestHeaders.cpp)
    target_link_libraries(VandrelTestHeaders PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(VandrelTestHeaders PRIVATE _REENTRANT)
    target_compile_options(VandrelTestHeaders PRIVATE -Wall -Wextra -O0)
    # GoogleTest alone: it brings most of the standard library the tests use, and a header
    # that no test file includes would make a missing include pass here and fail without it.
    target_precompile_headers(VandrelTestHeaders PRIVATE <gtest/gtest.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM VandrelTestHeaders)
endfunction()

# vandrel_render_test(<name> SOURCES <src...> LIBS <lib...> [TITLE] [LABELS <extra...>])
# A headless render test on the shared RenderFixture: frames compared with the images in
# this folder's Tests/References. TITLE makes the built title folder available to it.
function(vandrel_render_test name)
  cmake_parse_arguments(R "TITLE" "" "SOURCES;LIBS;LABELS" ${ARGN})
  set(fixture ${PROJECT_SOURCE_DIR}/Libs/Renderers/GLES1/Tests)
  set(title "")
  if(R_TITLE)
    set(title TITLE)
  endif()
  # Mesa and SDL keep allocations the leak checker cannot attribute.
  vandrel_test(${name} ${title}
    LABELS render ${R_LABELS}
    SOURCES ${R_SOURCES} ${fixture}/RenderFixture.cpp
    LIBS ${R_LIBS}
    ENV ASAN_OPTIONS=detect_leaks=0)
  if(NOT TARGET ${name})
    return()
  endif()
  target_include_directories(${name} PRIVATE ${fixture})
  target_compile_definitions(${name} PRIVATE
    VANDREL_RENDER_REFERENCES="${CMAKE_CURRENT_SOURCE_DIR}/Tests/References"
    VANDREL_RENDER_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/RenderOutput")
endfunction()

# vandrel_check_layers(): fails the configuration on a link that points up the layers.
# VANDREL_LAYERS names the engine's library targets bottom first: each links only the
# layers before it, and the targets made in the folders of VANDREL_BELOW_LAYERS (the
# device platform) link no layer at all. Tests may reach above the layer they test (a
# scene-graph render test draws through the renderer); libraries may not. Run it once
# every folder has been added.
function(vandrel_check_layers)
  set(checked ${VANDREL_LAYERS})
  foreach(dir IN LISTS VANDREL_BELOW_LAYERS)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND checked ${targets})
  endforeach()

  foreach(target IN LISTS checked)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "Layer ${target} is named in VANDREL_LAYERS but no folder makes it")
    endif()
    list(FIND VANDREL_LAYERS ${target} rank)
    if(rank EQUAL -1)
      set(rank 0)
    endif()
    get_target_property(kind ${target} TYPE)
    set(links "")
    if(NOT kind STREQUAL "INTERFACE_LIBRARY" AND NOT kind STREQUAL "UTILITY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    if(NOT kind STREQUAL "UTILITY")
      get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
      if(usage)
        list(APPEND links ${usage})
      endif()
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(FIND VANDREL_LAYERS "${link}" link_rank)
      if(link_rank GREATER_EQUAL rank)
        string(REPLACE ";" " → " order "${VANDREL_LAYERS}")
        message(FATAL_ERROR "${target} links ${link}, which is not below it (layers: ${order})")
      endif()
    endforeach()
  endforeach()
endfunction()
