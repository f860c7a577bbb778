# Libraries found through pkg-config, as imported targets PkgConfig::<prefix> whose flags are the
# same on every configure.
#
# pkg_check_modules moves a module's "-isystem DIR" flags (libzmq's Kerberos headers) into the
# include directories only while it runs pkg-config, on a tree's first configure; later
# configures build the target from the cached results, which keep them among the compile
# options. The flag then moves in the command line, and the second configure has every user of
# the library compiled and linked again although nothing changed. Here the flags are moved the same
# way on every configure, after the include directories pkg-config names with -I, as on the first.

include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)

# Moves the -isystem directories among a target's compile options to its include directories
# (which are system directories on an imported target), after the ones there.
function(mirror_pkg_isystem_to_include_dirs target)
  get_target_property(options ${target} INTERFACE_COMPILE_OPTIONS)
  if(NOT options)
    return()
  endif()
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT dirs)
    set(dirs "")
  endif()
  set(kept "")
  set(next_is_dir FALSE)
  foreach(option IN LISTS options)
    if(next_is_dir)
      list(APPEND dirs "${option}")
      set(next_is_dir FALSE)
    elseif(option STREQUAL "-isystem")
      set(next_is_dir TRUE)
    elseif(option MATCHES "^-isystem(.+)$")
      list(APPEND dirs "${CMAKE_MATCH_1}")
    else()
      list(APPEND kept "${option}")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
  if(kept)
    set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_OPTIONS "${kept}")
  else()
    set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_OPTIONS)
  endif()
endfunction()

# pkg_check_modules(<prefix> REQUIRED IMPORTED_TARGET <modules>...), its target made the same on
# every configure.
macro(mirror_pkg_check_modules prefix)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARGN})
  mirror_pkg_isystem_to_include_dirs(PkgConfig::${prefix})
endmacro()
