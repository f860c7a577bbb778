/*
 * Defines the shared locked flag, which starts false.
 */
#include "core/link_start_state.h"

bool locked = false;
