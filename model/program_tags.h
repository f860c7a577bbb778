#pragma once
// This build's mode tags and programme stems (16 entries each, missing ones nullptr).

#include "model/channels.h"
#include "model/program_modes.h"

inline constexpr const char* const* config_tag_mode = program_tag_mode(mirror_channels);
inline constexpr const char* const* config_tag_preset_programs = program_tag_preset_programs(mirror_channels);

inline ProgramMode config_program_mode(int mode) { return program_mode(mirror_channels, mode); }
