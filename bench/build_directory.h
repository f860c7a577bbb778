#pragma once
// The build tree of the benchmark programs, which live in <build>/bench: the data directory of
// the mirror is <build>/data.

#include <unistd.h>

#include <climits>
#include <string>

inline std::string bench_buildDirectory() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return ".";
    }
    std::string exe(path, size_t(n));
    exe = exe.substr(0, exe.rfind('/'));
    return exe.substr(0, exe.rfind('/'));
}
