/*
 * Starts no link: this start ignores its options and returns at once.
 */
#include "core/startup.h"

void kqlink_start(const MirrorOptions& /*options*/) {}
