# mavik_fcs_controller: the correlation controller (CFcsController) with its workers, beam path,
# sample positioning, automation interface IFcsController, the correlation grab thread and its
# wiring to the hardware tree. Headless.
# Depends on: mavik_scanning (the signal processor, the photon data path, live display
# statistics, raw data files), mavik_devices (the temperature sensors), mavik_interface.
kyr_add_library(mavik_fcs_controller STATIC
  SOURCES
    correlation_grab.cpp
    fcs_controller.cpp
    fcs_controller_automation.cpp
    fcs_controller_beam_path.cpp
    fcs_controller_positioning.cpp
    fcs_controller_workers.cpp
    fcs_root_services.cpp
    fcs_worker_thread.cpp
  PUBLIC_DEPS
    mavik_scanning
    mavik_devices
    mavik_interface
)

if(NOT KYR_BUILD_TESTS)
  return()
endif()

# Fakes of the devices the controller moves, for the tests and the bench program.
kyr_add_library(mavik_fcs_testing STATIC
  SOURCES tests/fcs_fake_devices.cpp
  PUBLIC_DEPS mavik_fcs_controller
)

kyr_add_test(mavik_fcs_controller_tests
  SOURCES
    tests/fcs_controller_fuzz.cpp
    tests/fcs_controller_fuzz_replay_test.cpp
    tests/fcs_controller_interface_test.cpp
    tests/fcs_controller_process_test.cpp
    tests/fcs_controller_test.cpp
  DEPS mavik_fcs_testing mavik_testing_links platform_automation_remote
)

# The *_fuzz.cpp entry is replayed by the tests instead of run by libFuzzer.
target_compile_definitions(mavik_fcs_controller_tests PRIVATE KYR_FUZZ_REPLAY)

# mavik with fakes for the devices of the optical, motion and light families that the program
# does not build yet; started by the process tests.
kyr_add_executable(mavik_fcs_bench SOURCES tests/fcs_bench_main.cpp DEPS mavik_app mavik_fcs_testing)
set_target_properties(mavik_fcs_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
target_include_directories(mavik_fcs_bench PRIVATE "${PROJECT_SOURCE_DIR}")
add_dependencies(mavik_fcs_controller_tests mavik_fcs_bench mavik_offline_database)
target_compile_definitions(mavik_fcs_controller_tests PRIVATE
  MAVIK_FCS_BENCH="$<TARGET_FILE:mavik_fcs_bench>")

if(TARGET mavik_scanning_tests)
  # The offline boot test finds the optical devices through the correlation controller's lookups.
  target_link_libraries(mavik_scanning_tests PRIVATE mavik_fcs_controller)
endif()
