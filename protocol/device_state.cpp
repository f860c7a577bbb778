/*
 * Defines the single device mirror, its start-up reset and the end-of-turn clearing of change
 * flags.
 */
#include "protocol/device_state.h"

#include <cstring>

kqdev_handle kqdev;

void kqdev_reset(kqdev_handle* handle) {
    std::memset(handle, 0, sizeof *handle);
    handle->enabled = 1;
    handle->sample_divider = 16;
}

void kqdev_clean_flags(kqdev_handle* handle) { std::memset(handle->changed, 0, sizeof handle->changed); }
