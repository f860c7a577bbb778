// The header titles of this build fit their places (see the included cases).
#include "tests/screens/header_titles_cases.h"
