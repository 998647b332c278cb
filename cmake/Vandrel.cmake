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
endif()

# Warnings for the project's own code.
function(vandrel_defaults target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# vandrel_test(<name> LABELS <label...> SOURCES <src...> LIBS <lib...> [ENV <k=v...>])
# A GoogleTest executable whose cases are registered one by one with CTest.
function(vandrel_test name)
  cmake_parse_arguments(T "" "" "LABELS;SOURCES;LIBS;ENV" ${ARGN})
  # The ThreadSanitizer build exists only for the threaded tests.
  if(VANDREL_SANITIZE STREQUAL "thread" AND NOT "threaded" IN_LIST T_LABELS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  vandrel_defaults(${name})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set(env ${T_ENV})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${env}"
    DISCOVERY_TIMEOUT 60)
endfunction()
