# One function per kind of target, so that C++ level, warnings, visibility, precompiled headers
# and sanitizers are set in one place and no target is configured by hand.

# The warnings of every target. With g++, the compiler the project builds with, they are errors:
# a warning that is let stand hides the next one. clang (the fuzz build) has warnings of its
# own, which stay warnings there.
set(KYR_WARNINGS
  -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor          # a polymorphic class that is unsafe to delete through a base
  -Wdeprecated-copy-dtor      # a class with its own destructor copied member by member
  -Wcast-qual -Wold-style-cast # casts that drop const or hide which conversion they make
  -Wfloat-conversion          # a fraction or range lost without a cast that says so
  -Wundef                     # #if on a misspelt or missing macro
  -Wextra-semi)
set(KYR_GNU_WARNINGS
  -Wduplicated-cond -Wduplicated-branches # copy and paste in if/else chains
  -Werror)

# Compiler settings shared by every target and by the holders of the precompiled headers, which
# must be compiled exactly as the targets that use them.
function(_kyr_compile_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${KYR_WARNINGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE ${KYR_GNU_WARNINGS})
  endif()
  get_target_property(_visible ${target} KYR_VISIBLE)
  if(NOT _visible)
    set_target_properties(${target} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  endif()
  if(KYR_SANITIZE)
    list(JOIN KYR_SANITIZE "," _san)
    target_compile_options(${target} PRIVATE -fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=${_san})
  endif()
endfunction()

function(_kyr_common target)
  _kyr_compile_settings(${target})
  # Precompiled headers are given to every target at the end of the configuration, once all
  # targets and their links are known (kyr_precompile_headers, cmake/KyrPrecompiledHeaders.cmake).
  set_property(GLOBAL APPEND PROPERTY KYR_TARGETS ${target})
endfunction()

# A unity build of the libraries and programs, in batches as the tests' (KYR_UNITY_TESTS).
option(KYR_UNITY_LIBRARIES "Compile the units of each library and program in batches (unity build)" OFF)
set(KYR_UNITY_LIBRARY_BATCH 8 CACHE STRING "Units per unit of a unity build of a library or program")
function(_kyr_unity target)
  if(KYR_UNITY_LIBRARIES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${KYR_UNITY_LIBRARY_BATCH})
  endif()
endfunction()

# kyr_add_library(name [SHARED|STATIC] [VISIBLE] SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# The include root is the repository root, so headers are included as <platform/base/...>.
# VISIBLE exports every symbol: the platform libraries are shared by all deliverables of one
# process (one class registry, one UI queue), so they are shared libraries with their whole API
# visible; deliverables stay hidden and export only what their users call.
function(kyr_add_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC;VISIBLE" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES KYR_VISIBLE "${ARG_VISIBLE}")
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  _kyr_unity(${name})
  _kyr_common(${name})
endfunction()

# kyr_add_executable(name SOURCES ... [DEPS ...])
function(kyr_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  _kyr_unity(${name})
  _kyr_common(${name})
endfunction()

# kyr_add_test(name SOURCES ... [DEPS ...] [LABELS ...])
# One GoogleTest binary per library; CTest runs every test case on its own so that a crash or
# hang names the case. Test code finds the sources and the staged program folder through the
# macros KYR_TEST_SOURCE_DIR and KYR_TEST_STAGE_DIR.
set(KYR_TEST_DEFINITIONS
  KYR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  KYR_TEST_STAGE_DIR="${KYR_STAGE_DIR}")
# Test code is compiled with -Og in an optimised build: its own statements are a small part of
# what a test runs (the libraries it tests keep the build's optimisation), and -Og compiles them
# in two thirds of the time -O2 takes.
set(KYR_TEST_OPTIMIZATION $<$<CONFIG:Release>:-Og>)
# A unity build compiles the units of a test binary in batches, one unit that includes several
# test files: most of a test file's time goes into the headers it shares with the others of its
# binary (the tested library, GoogleTest), which a batch parses once. File-local names of the
# test files of one binary must therefore differ. A file that must not share its unit says so
# with SKIP_UNITY_BUILD_INCLUSION beside its target, and why.
option(KYR_UNITY_TESTS "Compile the units of each test binary in batches (unity build)" ON)
set(KYR_UNITY_TEST_BATCH 8 CACHE STRING "Test files per unit of a unity build of a test binary")
function(kyr_add_test name)
  if(NOT KYR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KYR_TEST_OPTIMIZATION})
  if(KYR_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KYR_UNITY_TEST_BATCH})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE ${KYR_TEST_DEFINITIONS})
  set_target_properties(${name} PROPERTIES KYR_TEST ON)
  _kyr_common(${name})
  include(GoogleTest)
  set(props TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/KyrPrecompiledHeaders.cmake)
