/*
 * Backs extallocator with malloc, serving zero-byte requests with one byte and turning failure
 * into std::bad_alloc.
 */
#include "ecpp/extallocator.h"

#include <cstdlib>

void* extmalloc(unsigned size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void extfree(void* pointer) {
    std::free(pointer);
}
