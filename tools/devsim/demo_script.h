#pragma once
// The script the simulator plays when none is given.

#include <string>

std::string devsim_demo_script();
