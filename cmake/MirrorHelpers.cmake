# Helpers shared by the folders' CMakeLists.txt files.

# Sources of a folder: every .cpp directly in it (not in subfolders), sorted.
function(mirror_glob_sources out dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A unity build compiles a target's sources in batches, each batch as one translation unit. Most
# of a source's compile time goes to parsing the headers it shares with its neighbours (the
# standard library, the framework, the widgets), which a batch parses once. Used for the code
# built once per channel count and for the tests, which are most of the build; the libraries
# below them keep one object per source, so that a program or test links only the objects it
# needs from them (the start-up, for one, calls into the per-channel code).
function(mirror_unity target)
  if(MIRROR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${MIRROR_UNITY_BATCH_SIZE})
  endif()
endfunction()

# The channel-independent libraries of the program, highest layer first.
set(MIRROR_CORE_LIBRARIES mirror_app mirror_model mirror_link mirror_protocol mirror_i18n mirror_ecpp
  mirror_host mirror_gfx)

# The libraries a program (or a test that needs the whole stack) links, as one group that the
# linker rescans: the start-up calls into the transport and the application, and the transport
# back into the link.
function(mirror_link_stack target channels transport)
  list(JOIN MIRROR_CORE_LIBRARIES "," core)
  target_link_libraries(${target} PRIVATE
    "$<LINK_GROUP:RESCAN,mirror_ch${channels},mirror_link_${transport},${core}>")
  target_link_libraries(${target} PRIVATE mirror_ch${channels} mirror_link_${transport})
endfunction()

# A folder's sources that are compiled once per channel count (they read MIRROR_CHANNELS): the
# per-channel part of the model and the application, the widgets and the screens.
function(mirror_add_channel_sources)
  set_property(GLOBAL APPEND PROPERTY MIRROR_CHANNEL_SOURCES ${ARGN})
endfunction()

# Code compiled once per channel count, from the sources the folders named.
function(mirror_add_channel_library channels)
  set(target mirror_ch${channels})
  get_property(channel_sources GLOBAL PROPERTY MIRROR_CHANNEL_SOURCES)
  mirror_static_library(${target} ${channel_sources})
  mirror_unity(${target})
  target_compile_definitions(${target} PUBLIC MIRROR_CHANNELS=${channels})
  mirror_use_std_pch(${target})
  target_link_libraries(${target} PUBLIC ${MIRROR_CORE_LIBRARIES})
  # The built-in translation tables of this channel count (assets/i18n).
  target_link_libraries(${target} PUBLIC mirror_texts_ch${channels})
endfunction()

# The program's entry point compiled once per channel count, for the programs of every
# transport (it does not depend on the transport).
function(mirror_main_objects out channels)
  set(target mirror_main_ch${channels})
  if(NOT TARGET ${target})
    add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/app/main.cpp)
    target_link_libraries(${target} PRIVATE mirror_ch${channels})
    mirror_use_std_pch(${target})
  endif()
  set(${out} $<TARGET_OBJECTS:${target}> PARENT_SCOPE)
endfunction()

# One program: a channel count and a transport ("bt", "zmq", or "bt_loopback" for the test
# builds of the Bluetooth programs).
function(mirror_add_program name channels transport)
  mirror_main_objects(main ${channels})
  add_executable(${name} ${main})
  mirror_link_stack(${name} ${channels} ${transport})
  # The SVG renderer is an exported interface of every program.
  target_link_options(${name} PRIVATE -Wl,--undefined=svgrender_load
    "-Wl,--export-dynamic-symbol=svgrender_*")
endfunction()

# Precompiled headers. In an unoptimised build (the sanitizers' Debug tree) the sources of the UI
# framework and everything built on it, and the tests, spend most of their compile time parsing
# the same headers of the standard library (and GoogleTest's); such a tree parses those once, into
# a precompiled header for the program's code (mirror_std_pch) and one for the tests
# (mirror_test_pch), and those targets reuse them. The small C-like sources below the framework
# (gfx/, protocol/, link/, the tools) compile faster without: loading a precompiled header costs
# more than the few headers they include. An optimised build goes without them: there parsing is
# a smaller share, and GCC 12 reports false array-bounds warnings from the standard library's
# inlined code through a precompiled header (which -Werror makes fatal). Only headers from outside
# the tree go in, so that they hide no include between the folders. GCC takes a precompiled
# header only where the macros it depends on are the same: every target that uses one compiles
# with the thread flag (which defines _REENTRANT), and a header that cannot be taken is a
# warning, not a failure (the source then compiles from the headers themselves).
set(MIRROR_PCH_STD_HEADERS <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <functional> <list> <map> <memory> <mutex> <optional> <set> <string>
  <thread> <utility> <vector>)

# Makes the donor target of a precompiled header of the given headers.
function(mirror_add_pch target)
  if(MIRROR_PCH)
    add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_compile_options(${target} PRIVATE -pthread)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(mirror_reuse_pch target donor)
  if(MIRROR_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    target_compile_options(${target} PRIVATE -pthread -Wno-error=invalid-pch)
  endif()
endfunction()

# A target of the program's code that compiles with the program's precompiled header.
function(mirror_use_std_pch target)
  mirror_reuse_pch(${target} mirror_std_pch)
endfunction()

# A test executable compiles with the tests' precompiled header.
function(mirror_use_test_pch target)
  mirror_reuse_pch(${target} mirror_test_pch)
endfunction()

# A GoogleTest executable made of every .cpp in tests/<folder>, registered with CTest under the
# label "unit" and built by the target mirror_unit_tests.
function(mirror_unit_test folder)
  cmake_parse_arguments(arg "" "" "LIBS" ${ARGN})
  mirror_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    MIRROR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MIRROR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  mirror_use_test_pch(${target})
  mirror_unity(${target})
  mirror_unit_tests_need(${target})
  mirror_add_test_suites(${target} unit 300)
endfunction()

# Registers a GoogleTest executable's tests with CTest one suite at a time, each suite in one
# process (cmake/GTestSuites.cmake, once the executable is built): starting a test process
# costs far more than most unit tests take, and a suite's tests share their fixtures anyway.
# The tests are named EXECUTABLE.SUITE; one test of a suite runs with the executable's
# --gtest_filter. An executable not built yet shows as the failing test EXECUTABLE_NOT_BUILT.
function(mirror_add_test_suites target label seconds)
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  mirror_time_limit(limit ${seconds})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}> -D NAME=${target}
      -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D LABELS=${label} -D TIMEOUT=${limit}
      -D OUTPUT=${suites_file} -P ${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake
    BYPRODUCTS ${suites_file}
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n"
    "  include(\"${suites_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Targets that the unit tests run besides their executables (a tool, the data directory): the
# target mirror_unit_tests builds them too.
function(mirror_unit_tests_need)
  set_property(GLOBAL APPEND PROPERTY MIRROR_UNIT_TEST_TARGETS ${ARGN})
endfunction()

# An executable of end-to-end tests from SOURCES, registered with CTest under the label "e2e";
# PROGRAMS names the programs, tools and data it runs, which are built with it. CTest's limit per
# test grows with MIRROR_E2E_SLOWDOWN as the tests' own deadlines do (read when configuring).
function(mirror_e2e_test target)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE e2e_harness ${arg_LIBS} GTest::gtest GTest::gtest_main)
  mirror_use_test_pch(${target})
  mirror_unity(${target})
  if(arg_PROGRAMS)
    add_dependencies(${target} ${arg_PROGRAMS})
  endif()
  mirror_time_limit(limit 180)
  gtest_discover_tests(${target} PROPERTIES LABELS e2e TIMEOUT ${limit} DISCOVERY_TIMEOUT 60)
endfunction()

# `seconds` times the factor MIRROR_E2E_SLOWDOWN of the environment, rounded up to whole
# factors (CMake computes with integers).
function(mirror_time_limit out seconds)
  set(factor 1)
  if("$ENV{MIRROR_E2E_SLOWDOWN}" MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    set(factor ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3 MATCHES "[1-9]")
      math(EXPR factor "${factor} + 1")
    endif()
    if(factor LESS 1)
      set(factor 1)
    endif()
  endif()
  math(EXPR limit "${seconds} * ${factor}")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

# A static library of the given sources; a folder whose code does not exist yet still yields a
# library, so that the layers above it link.
function(mirror_static_library target)
  set(sources ${ARGN})
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
endfunction()
