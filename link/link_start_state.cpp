/*
 * Holds the flag the link start sets when its address is fixed.
 */
#include "link/link_start_state.h"

bool locked = false;
