# Precompiled headers for every target, chosen here and nowhere else.
#
# Most of the time of a unit goes into parsing the same standard, GoogleTest and Qt headers
# again. A few holder targets precompile those headers once each; every target with enough
# units reuses the holder that fits it. A holder must be compiled exactly as its users (g++
# refuses a header precompiled with other position-independence or sanitizer settings, and it
# would quietly keep the holder's symbol visibility), so there is one holder per kind of target
# (library with hidden or visible symbols, test, other executable) and per set of header
# groups. A target gets the headers of a group only when it links the group's library.
#
# Only headers from outside the project are precompiled: CMake marks a precompiled header as a
# system header, so warnings in our own headers would go unseen, and parsing those is cheap.
#
# g++ only: the fuzz build (clang) compiles without them. KYR_PRECOMPILED_HEADERS=OFF compiles
# every unit on its own, which also shows a header that does not include what it uses.

option(KYR_PRECOMPILED_HEADERS "Precompile the outside headers that most units include (g++ only)" ON)

# g++ 12 does not keep the `#pragma GCC diagnostic` state of a precompiled header, so the units
# that use one lose libstdc++'s own silencing of its false string warnings (bits/char_traits.h
# turns off exactly these three around std::string's copies). They are off in those units, and
# on in a build with KYR_PRECOMPILED_HEADERS=OFF.
set(KYR_PCH_LOST_SILENCING -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)

# Targets with fewer units than this go without a precompiled header. The holders are shared, so
# loading one costs a unit less than parsing its headers, a program's single main included: every
# target takes one.
set(KYR_PCH_MIN_UNITS 1)

# Headers of the standard library that most units include.
set(KYR_PCH_STANDARD
  <algorithm> <array> <atomic> <cerrno> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set>
  <span> <string> <string_view> <system_error> <thread> <tuple> <type_traits> <unordered_map>
  <utility> <variant> <vector>)

# Test binaries.
set(KYR_PCH_TEST <gtest/gtest.h>)

# Header groups: KYR_PCH_GROUP_<group>_ANCHOR is the library whose users get the group,
# KYR_PCH_GROUP_<group>_PACKAGE the find_package arguments and KYR_PCH_GROUP_<group>_LINK the
# imported target that give the holder the headers' include folders and macros, and
# KYR_PCH_GROUP_<group>_HEADERS the headers.
set(KYR_PCH_GROUPS qt)

set(KYR_PCH_GROUP_qt_ANCHOR Qt6::Widgets)
set(KYR_PCH_GROUP_qt_PACKAGE Qt6 REQUIRED COMPONENTS Widgets)
set(KYR_PCH_GROUP_qt_LINK Qt6::Widgets)
set(KYR_PCH_GROUP_qt_HEADERS
  <QApplication> <QDialog> <QImage> <QLabel> <QPainter> <QPushButton> <QWidget>)

# Every target `target` links, directly or through the public links of what it links, itself
# included. Links private to a static library ($<LINK_ONLY:...>) are not followed.
function(_kyr_link_closure target out)
  set(seen ${target})
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    # Imported targets found in a sub-folder (Qt) are not known here: their names count all the
    # same, their links are not followed.
    if(NOT TARGET "${item}")
      continue()
    endif()
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_kyr_unit_count target out)
  get_target_property(sources ${target} SOURCES)
  set(count 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|cc|cxx)$" AND NOT source MATCHES "^\\$<")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# The holder for one kind of target and one set of groups, made the first time it is needed.
function(_kyr_pch_holder kind groups out)
  list(JOIN groups "_" suffix)
  set(holder kyr_pch_${kind})
  if(suffix)
    string(APPEND holder "_${suffix}")
  endif()
  set(${out} ${holder} PARENT_SCOPE)
  if(TARGET ${holder})
    return()
  endif()

  set(folder "${PROJECT_BINARY_DIR}/precompiled")
  if(kind MATCHES "^library")
    # Position-independent code, as every library of the project.
    file(CONFIGURE OUTPUT "${folder}/holder_library.cpp" CONTENT "// The unit of a holder of precompiled headers.\n")
    add_library(${holder} OBJECT EXCLUDE_FROM_ALL "${folder}/holder_library.cpp")
    if(kind STREQUAL "library_visible")
      set_target_properties(${holder} PROPERTIES KYR_VISIBLE ON)
    endif()
  else()
    # Position-independent executable code, as every program and test binary.
    file(CONFIGURE OUTPUT "${folder}/holder_program.cpp" CONTENT "int main() { return 0; }\n")
    add_executable(${holder} EXCLUDE_FROM_ALL "${folder}/holder_program.cpp")
    set_target_properties(${holder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${folder}")
  endif()
  target_include_directories(${holder} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
  _kyr_compile_settings(${holder})

  set(headers ${KYR_PCH_STANDARD})
  if(kind STREQUAL "test")
    target_compile_options(${holder} PRIVATE ${KYR_TEST_OPTIMIZATION})
    target_compile_definitions(${holder} PRIVATE ${KYR_TEST_DEFINITIONS})
    target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
    list(APPEND headers ${KYR_PCH_TEST})
  endif()
  foreach(group IN LISTS groups)
    if(KYR_PCH_GROUP_${group}_PACKAGE)
      find_package(${KYR_PCH_GROUP_${group}_PACKAGE})
    endif()
    if(KYR_PCH_GROUP_${group}_LINK)
      target_link_libraries(${holder} PRIVATE ${KYR_PCH_GROUP_${group}_LINK})
    endif()
    list(APPEND headers ${KYR_PCH_GROUP_${group}_HEADERS})
  endforeach()
  target_precompile_headers(${holder} PRIVATE ${headers})
endfunction()

# Gives every target made by the kyr_add_* functions the precompiled headers that fit it. Called
# once, after the last target of the project.
function(kyr_precompile_headers)
  if(NOT KYR_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  get_property(targets GLOBAL PROPERTY KYR_TARGETS)
  foreach(target IN LISTS targets)
    _kyr_unit_count(${target} units)
    if(units LESS KYR_PCH_MIN_UNITS)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    get_target_property(is_test ${target} KYR_TEST)
    get_target_property(visible ${target} KYR_VISIBLE)
    if(is_test)
      set(kind test)
    elseif(type STREQUAL "EXECUTABLE")
      set(kind program)
    elseif(visible)
      set(kind library_visible)
    else()
      set(kind library_hidden)
    endif()
    _kyr_link_closure(${target} linked)
    set(groups "")
    foreach(group IN LISTS KYR_PCH_GROUPS)
      if(KYR_PCH_GROUP_${group}_ANCHOR IN_LIST linked)
        list(APPEND groups ${group})
      endif()
    endforeach()
    # A target that links Qt but not its widgets compiles position-independent, as Qt asks, which
    # no holder without the Qt group does: it goes without.
    set(qt_links ${linked})
    list(FILTER qt_links INCLUDE REGEX "^Qt6::")
    if(qt_links AND NOT groups)
      continue()
    endif()
    _kyr_pch_holder(${kind} "${groups}" holder)
    target_precompile_headers(${target} REUSE_FROM ${holder})
    target_compile_options(${target} PRIVATE ${KYR_PCH_LOST_SILENCING})
  endforeach()
endfunction()
