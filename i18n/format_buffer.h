#pragma once
// printf-style formatting into a std::string. The format string of `FormatBuffer<N>::string`
// is built at compile time from the argument types, so a caller can never pair a value with the
// wrong conversion; the result is cut to N - 1 characters.

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>

namespace format {

namespace detail {

// The conversion letter of one argument type (after references and cv-qualifiers are removed).
template <typename T>
constexpr char conversionOf() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, char>) {
        return 'c';
    } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> ||
                         std::is_same_v<V, unsigned char> || std::is_same_v<V, signed char> ||
                         std::is_same_v<V, short> || std::is_same_v<V, unsigned short>) {
        return 'd';  // all of these reach printf promoted to int
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, const char*> ||
                         std::is_same_v<V, char*> ||
                         (std::is_array_v<V> &&
                          std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>)) {
        return 's';
    } else {
        static_assert(!sizeof(V), "FormatBuffer formats int-like values, char and texts only");
        return 0;
    }
}

// "%x%y..." with one conversion per argument type, NUL-terminated.
template <typename... Args>
constexpr std::array<char, 2 * sizeof...(Args) + 1> formatFor() {
    std::array<char, 2 * sizeof...(Args) + 1> fmt{};
    std::size_t i = 0;
    ((fmt[i++] = '%', fmt[i++] = conversionOf<Args>()), ...);
    fmt[i] = '\0';
    return fmt;
}

// What printf receives for an argument: texts as C strings, everything else as it is.
inline const char* vararg(const std::string& s) { return s.c_str(); }
inline const char* vararg(const char* s) { return s; }
template <typename T>
    requires std::is_arithmetic_v<std::remove_cvref_t<T>>
int vararg(T v) {
    return int(v);
}

}  // namespace detail

template <std::size_t N>
class FormatBuffer {
    static_assert(N > 0, "the buffer holds at least the terminating NUL");

public:
    // The arguments one after another, without separators, each with its type's conversion.
    template <typename... Args>
    static std::string string(Args&&... args) {
        static constexpr auto fmt = detail::formatFor<Args...>();
        char buffer[N];
        if constexpr (sizeof...(Args) == 0) {
            buffer[0] = '\0';
        } else {
            std::snprintf(buffer, N, fmt.data(), detail::vararg(args)...);
        }
        return std::string(buffer);
    }

    // Formats with an explicit printf format string.
    [[gnu::format(printf, 1, 2)]] static std::string raw(const char* fmt, ...) {
        char buffer[N];
        va_list args;
        va_start(args, fmt);
        int written = std::vsnprintf(buffer, N, fmt, args);
        va_end(args);
        if (written < 0) {
            buffer[0] = '\0';
        }
        return std::string(buffer);
    }
};

}  // namespace format
