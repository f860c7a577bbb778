#pragma once
// The CPU time a process has used so far, for the benchmarks that run the real programs.

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// User + system CPU time of process `pid`, in seconds, from /proc; 0 when it cannot be read.
inline double bench_processCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks: the fields are counted after it.
    const size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stoull(field);
        }
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}
