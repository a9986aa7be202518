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

# Programs and test binaries link with lld when the compiler takes it: it links them in about a
# tenth of the time of the system's default linker, which summed over the test binaries is
# minutes of a clean build. Without lld the default linker is used.
option(KYR_USE_LLD "Link with lld when the compiler can" ON)
if(KYR_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" KYR_LINKER_LLD)
  if(KYR_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Compiler settings shared by every target and by the holders of the precompiled headers, which
# must be compiled exactly as the targets that use them.
# g++ collects its garbage each time a unit's memory has grown by a fraction; our units need a
# few hundred megabytes at most, so it collects only past a gigabyte: a twentieth less compile
# time for a tenth more memory.
set(KYR_GNU_COMPILE_MEMORY --param=ggc-min-expand=1000 --param=ggc-min-heapsize=1048576)
function(_kyr_compile_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${KYR_WARNINGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE ${KYR_GNU_WARNINGS} ${KYR_GNU_COMPILE_MEMORY})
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

# The version stamp (cmake/kyr_version_stamp.cpp.in), compiled once and linked into every program
# and shared library of the suite.
configure_file("${CMAKE_CURRENT_LIST_DIR}/kyr_version_stamp.cpp.in"
  "${PROJECT_BINARY_DIR}/generated/kyr_version_stamp.cpp" @ONLY)
add_library(kyr_version_stamp OBJECT "${PROJECT_BINARY_DIR}/generated/kyr_version_stamp.cpp")

function(_kyr_common target)
  _kyr_compile_settings(${target})
  get_target_property(_type ${target} TYPE)
  if(_type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:kyr_version_stamp>)
  endif()
  # Precompiled headers are given to every target at the end of the configuration, once all
  # targets and their links are known (kyr_precompile_headers, cmake/KyrPrecompiledHeaders.cmake).
  set_property(GLOBAL APPEND PROPERTY KYR_TARGETS ${target})
endfunction()

# Unity builds (CMake's UNITY_BUILD): a target's units are compiled in batches, one generated
# unit including several sources, so that the headers they share are parsed once per batch. The
# sources of one batch share their file-local names (anonymous namespaces, statics, aliases), which
# must therefore differ between the sources of a target; a source that must stand alone says so
# with SKIP_UNITY_BUILD_INCLUSION beside its target, and why. g++ takes every source of a batch
# for an included header, so its warning about a class that holds a file-local type (meant for
# headers) is off there. A batch is compiled as one unit. Each batch pays once for the precompiled
# header, the project's headers its sources share and the inline and template code they use, so
# test binaries' batches of 32 cost a clean build less CPU time than batches of 16, at the price of
# units of up to about a minute. Libraries and programs keep batches of 16: the more sources share
# a unit, the likelier a call finds another source's file-local overload of its name, and their
# tests would have to catch that.
# Test binaries are built that way by default (KYR_UNITY_TESTS), and so are the libraries and
# programs of KYR_UNITY_LIBRARY_TARGETS (KYR_UNITY_LIBRARIES). A batch is one object: a program
# links every source of a batch of a static library once it needs one of them, which can bring it
# libraries in another order, so names of C linkage and exported names must be unique in the
# whole suite.
function(_kyr_unity target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
option(KYR_UNITY_LIBRARIES "Compile the units of the libraries and programs listed in batches (unity build)" ON)
set(KYR_UNITY_LIBRARY_BATCH 16 CACHE STRING "Sources per unit of a unity build of a library or program")
# The libraries and programs whose sources keep their file-local names apart. The others repeat
# names (constants, helpers and aliases of the same name, or overloads of one name in several
# sources), where a batch would not compile or could call another source's overload, or have
# too few sources to gain; a target joins the list once its names differ.
set(KYR_UNITY_LIBRARY_TARGETS
  platform_base platform_sync platform_mapping platform_database platform_automation
  platform_automation_remote platform_ui platform_ui_forms platform_hwlink platform_correlator
  platform_macro
  mavik_core mavik_correlation mavik_devices mavik_dsp mavik_grab mavik_scan mavik_app
  mavik_testing_devices
  ostra_analysis ostra_controls ostra_controls_ui ostra_conversion ostra_core ostra_database
  ostra_display ostra_file_dialogs ostra_file_dialogs_ui ostra_file_transfer ostra_format_table
  ostra_formats ostra_guided ostra_image_database ostra_image_file ostra_module ostra_options
  ostra_overlay ostra_recording ostra_render ostra_session ostra_settings_ui ostra_ui
  kyr7vba_application kyr7vba_common kyr7vba_connections kyr7vba_events kyr7vba_hardware_objects
  kyr7vba_system_objects
  kyr7vba_macro_host kyr710_program kyr710_scan kyr710_scan_ui kyr710_shell_ui
  ostra_bars ostra_chart ostra_database_document ostra_database_window ostra_display_dialogs
  ostra_documentation ostra_printing ostra_printing_ui ostra_recording_ui ostra_views
  ostra_views_ui platform_registry
  kyr7vba_data_server_objects ostra_acquisition kyr710_shell kyr7vba_root kyr7vba_dialogs
  kyr7vba_dialogs_ui ostra_bars_ui ostra_display_dialogs_ui kyr7vba_macro_host_ui ostra_print_preview
  ostra_print_preview_ui
  ostra_correlation_presentation_ui ostra_topography ostra_module_ui
  ostra_camera
  ostra_analysis_displays ostra_analysis_displays_ui fluctor fluctor_ui kyr710_hardware_admin
  kyr710_hardware_admin_ui ostra_correlation_model kyr710_configuration kyr710_configuration_ui
  kyr710_guided kyr710_guided_ui ostra_correlation_presentation ostra_topography_ui
  ostra_correlation_dialogs ostra_correlation_dialogs_ui ostra_calculation_dialogs
  ostra_calculation_dialogs_ui ostra_image_operations ostra_correlation_control
  ostra_correlation_measure tabulon tabulon_ui ostra_database_ui ostra_overlay_ui
  ostra_conversion_ui ostra_annotation_ui ostra_documentation_ui ostra_print_page
  ostra_print_page_ui ostra_camera_ui ostra_session_ui ostra_correlation_files
  ostra_correlation_jobs ostra_render_ui ostra_panel_resources platform_macro_ui
  analysis_benchmark image_operations_benchmark view_benchmark kyr7vba_numerics
  ostra_surface resquire mavik_dsp_testing ostra_macro_client mavik
  calivox_object_store tolven_core ostra_graphics_device irisett_engine irisett_database
  platform_gl kyr_regsvr setupvet setupvet_core ostra_volume_tables ostra_shear_warp irisett_shell
  calivox_core tolven_ui setupvet_ui ostra_volume_parameters calivox_utilities calivox_windows
  pinhole_benchmark palette_list_benchmark macro_benchmark
  ostra_image_kernels ostra_image_renderers ostra_relief_renderer pinhole_shared pinhole_engine
  resquire_core filterdb filterdb_ui)
# Of those, the ones whose sources repeat a name across batches of the full size (helpers or
# constants of one name in sources more than eight apart) keep batches of eight.
set(KYR_UNITY_NARROW_BATCH 8)
set(KYR_UNITY_NARROW_TARGETS
  kyr710_scan kyr710_scan_ui kyr710_shell kyr710_shell_ui kyr7vba_data_server_objects ostra_bars
  ostra_bars_ui ostra_views ostra_views_ui)
# Libraries, programs and test binaries whose sources repeat a name (a helper, alias, class or
# printer of one name, or an overload of one that another source's call would take) in sources
# more than sixteen apart keep batches of sixteen.
set(KYR_UNITY_HALF_BATCH 16)
set(KYR_UNITY_HALF_TARGETS
  filterdb kyr710_configuration kyr7vba_dialogs ostra_analysis_displays_tests ostra_core_tests
  ostra_session_tests ostra_views_tests)
function(_kyr_unity_library target)
  if(KYR_UNITY_LIBRARIES AND target IN_LIST KYR_UNITY_LIBRARY_TARGETS)
    if(target IN_LIST KYR_UNITY_NARROW_TARGETS)
      _kyr_unity(${target} ${KYR_UNITY_NARROW_BATCH})
    elseif(target IN_LIST KYR_UNITY_HALF_TARGETS)
      _kyr_unity(${target} ${KYR_UNITY_HALF_BATCH})
    else()
      _kyr_unity(${target} ${KYR_UNITY_LIBRARY_BATCH})
    endif()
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
  _kyr_unity_library(${name})
  _kyr_common(${name})
endfunction()

# kyr_add_executable(name SOURCES ... [DEPS ...])
function(kyr_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  _kyr_unity_library(${name})
  _kyr_common(${name})
endfunction()

# kyr_add_fake_library(name SOURCES ... [FILE_NAME file] [DEFINITIONS ...])
# A stand-in for an outside library that the system loads at run time (a device maker's shared
# object), for tests only: a loadable module named `file` (no "lib" prefix, the platform's
# suffix), built into tests/fakes so that the staged program folder holds no fake. Its entry
# points are exported by the source itself. A test that loads fakes names them with
# kyr_test_uses_fakes(test fake ...): it is built after them and finds their folder through the
# macro KYR_TEST_FAKES_DIR.
function(kyr_add_fake_library name)
  if(NOT KYR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "FILE_NAME" "SOURCES;DEFINITIONS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  if(NOT ARG_FILE_NAME)
    set(ARG_FILE_NAME ${name})
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_FILE_NAME}
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/fakes")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  _kyr_compile_settings(${name})
endfunction()
function(kyr_test_uses_fakes test)
  if(TARGET ${test})
    add_dependencies(${test} ${ARGN})
    target_compile_definitions(${test} PRIVATE KYR_TEST_FAKES_DIR="${CMAKE_BINARY_DIR}/tests/fakes")
  endif()
endfunction()

# A test binary that starts the hardware control server: built after `mavik` and its offline
# database, it finds the program through the macro MAVIK_PROGRAM. Folders whose tests join one
# binary may each say so; the definition is made once.
function(kyr_test_runs_mavik test)
  if(NOT TARGET ${test})
    return()
  endif()
  get_target_property(done ${test} KYR_RUNS_MAVIK)
  if(done)
    return()
  endif()
  set_target_properties(${test} PROPERTIES KYR_RUNS_MAVIK ON)
  add_dependencies(${test} mavik mavik_offline_database)
  target_compile_definitions(${test} PRIVATE MAVIK_PROGRAM="$<TARGET_FILE:mavik>")
endfunction()

# kyr_add_test(name SOURCES ... [DEPS ...] [LABELS ...] [RESOURCE_LOCK ...] [WRAPPER program])
# One GoogleTest binary per library; CTest runs every test case on its own so that a crash or
# hang names the case. Cases that share something outside their own process (a file of the
# staged program, say) name it in RESOURCE_LOCK, and CTest never runs two of them at once. Test code finds the sources and the staged program folder through the
# macros KYR_TEST_SOURCE_DIR and KYR_TEST_STAGE_DIR. A WRAPPER program runs the binary (its listing
# and each test) with the binary's command line after its own: an X server of its own, say.
set(KYR_TEST_DEFINITIONS
  KYR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  KYR_TEST_STAGE_DIR="${KYR_STAGE_DIR}")
# Test code is compiled with -Og in an optimised build: its own statements are a small part of
# what a test runs (the libraries it tests keep the build's optimisation), and -Og compiles them
# in two thirds of the time -O2 takes.
set(KYR_TEST_OPTIMIZATION $<$<CONFIG:Release>:-Og>)
option(KYR_UNITY_TESTS "Compile the units of each test binary in batches (unity build)" ON)
set(KYR_UNITY_TEST_BATCH 32 CACHE STRING "Test files per unit of a unity build of a test binary")
function(kyr_add_test name)
  if(NOT KYR_BUILD_TESTS)
    return()
  endif()
  # PROCESSORS: the cores each of its tests keeps busy, so that a parallel ctest run counts them.
  cmake_parse_arguments(ARG "" "PROCESSORS;WRAPPER" "SOURCES;DEPS;LABELS;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KYR_TEST_OPTIMIZATION})
  if(KYR_UNITY_TESTS)
    if(name IN_LIST KYR_UNITY_HALF_TARGETS)
      _kyr_unity(${name} ${KYR_UNITY_HALF_BATCH})
    else()
      _kyr_unity(${name} ${KYR_UNITY_TEST_BATCH})
    endif()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE ${KYR_TEST_DEFINITIONS})
  set_target_properties(${name} PROPERTIES KYR_TEST ON)
  _kyr_common(${name})
  include(GoogleTest)
  # A sanitized debug build runs a test several times slower: it gets five times as long.
  if(KYR_SANITIZE)
    set(props TIMEOUT 600)
  else()
    set(props TIMEOUT 120)
  endif()
  # Under the thread sanitizer the tests, and the programs they start, take its exceptions for
  # third-party code (cmake/tsan_suppressions.txt).
  if("thread" IN_LIST KYR_SANITIZE)
    list(APPEND props ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan_suppressions.txt")
  endif()
  # Under the address sanitizer the leak checker takes its exceptions the same way
  # (cmake/lsan_suppressions.txt), whether ctest runs from the test preset or plainly, a wrapper
  # program between them or not.
  if("address" IN_LIST KYR_SANITIZE)
    list(APPEND props ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan_suppressions.txt")
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  if(ARG_PROCESSORS)
    list(APPEND props PROCESSORS "${ARG_PROCESSORS}")
  endif()
  if(ARG_WRAPPER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_WRAPPER}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# kyr_extend_test(name SOURCES ... [DEPS ...])
# Adds a folder's test files to a test binary that kyr_add_test made in a folder configured
# earlier, with the libraries they need: tests of related libraries share one binary, so that a
# clean build compiles the headers they share once for all of them (each test binary costs its
# units' precompiled header, shared headers and their inline code again). The binary's main,
# labels, locks and wrapper are the first folder's; its cases keep their names.
function(kyr_extend_test name)
  if(NOT KYR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET ${name})
    message(FATAL_ERROR
      "kyr_extend_test: no test binary ${name} made before ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/$]")
  target_sources(${name} PRIVATE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/KyrPrecompiledHeaders.cmake)
