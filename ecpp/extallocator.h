#pragma once
// The allocator of every framework object: UI objects, child lists, timer nodes, item sets.
// UI thread; the functions themselves keep no state and may be called from any thread.

#include <cstddef>
#include <new>

// A block of `size` bytes, aligned for any object; throws std::bad_alloc when memory is out, so
// that no container ever builds on a null block.
void* extmalloc(unsigned size);
void extfree(void* pointer);

template <class T>
struct extallocator {
    using value_type = T;

    extallocator() noexcept = default;
    template <class U>
    extallocator(const extallocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(0xFFFFFFFFu) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(extmalloc(unsigned(n * sizeof(T))));
    }
    void deallocate(T* pointer, std::size_t) noexcept { extfree(pointer); }

    template <class U>
    bool operator==(const extallocator<U>&) const noexcept {
        return true;
    }
};
