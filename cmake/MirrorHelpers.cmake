# Helpers shared by the folders' CMakeLists.txt files.

# Sources of a folder: every .cpp directly in it (not in subfolders), sorted.
function(mirror_glob_sources out dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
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
  target_compile_definitions(${target} PUBLIC MIRROR_CHANNELS=${channels})
  target_link_libraries(${target} PUBLIC ${MIRROR_CORE_LIBRARIES})
  # The built-in translation tables of this channel count (assets/i18n).
  target_link_libraries(${target} PUBLIC mirror_texts_ch${channels})
endfunction()

# One program: a channel count and a transport ("bt", "zmq", or "bt_loopback" for the test
# builds of the Bluetooth programs).
function(mirror_add_program name channels transport)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/app/main.cpp)
  target_compile_definitions(${name} PRIVATE MIRROR_CHANNELS=${channels})
  mirror_link_stack(${name} ${channels} ${transport})
  # The SVG renderer is an exported interface of every program.
  target_link_options(${name} PRIVATE -Wl,--undefined=svgrender_load
    "-Wl,--export-dynamic-symbol=svgrender_*")
endfunction()

# A GoogleTest executable made of every .cpp in tests/<folder>, registered with CTest.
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
  gtest_discover_tests(${target} PROPERTIES LABELS unit TIMEOUT 120 DISCOVERY_TIMEOUT 60)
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
