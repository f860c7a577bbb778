#include "model/program_modes.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<ProgramMode, 10> kMulti = {{
    {0, 0, 19, 0, -1},
    {1, 69, 10, 1, 20},
    {2, 19, 21, 0, -1},
    {3, 40, 9, 0, -1},
    {4, 86, 12, 0, -1},  // the games; the range runs past the catalogue's end
    {5, 49, 10, 4, 0},
    {6, 59, 10, 3, 10},
    {7, 69, 10, 1, 20},
    {8, 79, 5, 6, 30},
    {100, 86, 1, 0, -1},
}};

// The one-channel home-custom mode (mode 1) keeps its programmes in GF variables 0..9, not in
// 20..29 as the other builds do: its screens name them from the custom names 0..9, and
// getCustomProgram, setCustomProgram and setStimProgram must reach the same slots. Keep it at 0.
// This is also why the EMG and ETS programmes (GF 35 and 36) are never reached as mode 1's
// programmes 16 and 17 in this build: setEmg and setEts read their slots directly.
constexpr std::array<ProgramMode, 7> kSingle = {{
    {0, 0, 6, 0, -1},
    {1, 6, 10, 2, 0},
    {2, 23, 22, 0, -1},
    {3, 45, 25, 0, -1},
    {4, 70, 12, 0, -1},
    {5, 18, 5, 6, -1},
    {100, 70, 1, 0, -1},
}};

template <std::size_t N>
ProgramMode find(const std::array<ProgramMode, N>& table, int mode) {
    for (const ProgramMode& row : table) {
        if (row.mode == mode) {
            return row;
        }
    }
    return {mode, 0, 0, 0, -1};
}

}  // namespace

ProgramMode program_mode(int channels, int mode) {
    return channels == 1 ? find(kSingle, mode) : find(kMulti, mode);
}

int program_catalogue_size(int channels) { return channels == 1 ? 71 : 87; }
