#include "gfx/image_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gfx/blit.h"
#include "gfx/rlealpha_encode.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct ImageFreer {
    void operator()(image* img) const { gfx_destroyImage(img); }
};
using OwnedImage = std::unique_ptr<image, ImageFreer>;

// Bytes from the current position to the end of the file.
uint64_t bytesLeft(std::FILE* f) {
    struct stat info {};
    if (fstat(fileno(f), &info) != 0 || info.st_size < 0) {
        return 0;
    }
    const long position = std::ftell(f);
    if (position < 0 || uint64_t(position) > uint64_t(info.st_size)) {
        return 0;
    }
    return uint64_t(info.st_size) - uint64_t(position);
}

image* allocateBlock(size_t bytes) {
    void* block = std::aligned_alloc(8, (bytes + 7) & ~size_t(7));
    if (block != nullptr) {
        std::memset(block, 0, bytes);
    }
    return static_cast<image*>(block);
}

// The file's body is not what its header says.
void contentReadFail(const char* path) {
    std::printf("Content read fail: %s\n", path);
}

// A colour plane must be in the file in full: a header that claims more than the file holds is
// refused before anything is allocated for it.
bool colourPlaneFits(std::FILE* f, const char* path, uint64_t planeBytes) {
    if (bytesLeft(f) < planeBytes) {
        contentReadFail(path);
        return false;
    }
    return true;
}

// Pixels a run code covers: RLEALPHA codes are one byte, RGB565_RLEALPHA codes two.
uint32_t rleAlphaRun(const uint8_t* code) { return (code[0] & 1) != 0 ? ((code[0] >> 2) & 63) + 1u : 1u; }
uint32_t rgb565RleAlphaRun(const uint8_t* code) { return code[1] + 1u; }

struct CodeForm {
    size_t bytes;                       // of one code
    uint32_t (*run)(const uint8_t*);    // pixels it covers
};
constexpr CodeForm kRleAlphaCodes{1, rleAlphaRun};
constexpr CodeForm kRgb565RleAlphaCodes{2, rgb565RleAlphaRun};

// Whether the codes cover `pixels` pixels, so that drawing stops inside them.
bool codesCover(const uint8_t* codes, uint64_t length, uint64_t pixels, const CodeForm& form) {
    uint64_t covered = 0;
    for (uint64_t at = 0; covered < pixels && at + form.bytes <= length; at += form.bytes) {
        covered += form.run(codes + at);
    }
    return covered >= pixels;
}

// Reads the u32 count and up to 4 x count bytes of codes behind `prefixBytes` bytes of `img`,
// moving them into a block that holds them (the old block is freed either way). The count may
// give the code bytes or the 4-byte words of zero-padded codes; a file that holds fewer code
// bytes than it counts, or whose codes do not cover its `pixels`, cannot be what its header
// says and is refused: drawing it would read past its codes, and a few bytes claiming a huge
// picture would otherwise take gigabytes and seconds a blit.
image* readCodes(std::FILE* f, const char* path, image* img, size_t prefixBytes, uint64_t pixels,
                 const CodeForm& form) {
    OwnedImage owned(img);
    uint32_t count = 0;
    if (std::fread(&count, 1, sizeof count, f) != sizeof count) {
        return nullptr;
    }
    const uint64_t available = bytesLeft(f);
    const uint64_t toRead = std::min(uint64_t(count) * 4, available);
    if (toRead == 0) {
        return nullptr;
    }
    if (count > available) {
        contentReadFail(path);
        return nullptr;
    }
    const size_t total = prefixBytes + sizeof count + size_t(toRead);
    auto* grown = static_cast<uint8_t*>(std::malloc(total));
    if (grown == nullptr) {
        return nullptr;
    }
    std::memcpy(grown, owned.get(), prefixBytes);
    owned.reset(reinterpret_cast<image*>(grown));
    std::memcpy(grown + prefixBytes, &count, sizeof count);
    uint8_t* codes = grown + prefixBytes + sizeof count;
    if (std::fread(codes, 1, size_t(toRead), f) != toRead || !codesCover(codes, toRead, pixels, form)) {
        contentReadFail(path);
        return nullptr;
    }
    return owned.release();
}

image* loadRaw(std::FILE* f, const char* path, const image& header) {
    const uint64_t planeBytes = uint64_t(header.width) * header.height * 2;
    if (!colourPlaneFits(f, path, planeBytes)) {
        return nullptr;
    }
    OwnedImage img(gfx_createImageRaw(header.width, header.height));
    if (!img) {
        return nullptr;
    }
    if (std::fread(gfx_imagePayload(img.get()), 1, size_t(planeBytes), f) == 0) {
        return nullptr;
    }
    return img.release();
}

image* loadRgb565RleAlpha(std::FILE* f, const char* path, const image& header) {
    image* img = loadRaw(f, path, header);
    if (img == nullptr) {
        return nullptr;
    }
    *img = header;
    const uint64_t pixels = uint64_t(header.width) * header.height;
    return readCodes(f, path, img, sizeof(image) + size_t(pixels * 2), pixels, kRgb565RleAlphaCodes);
}

image* loadRleAlpha(std::FILE* f, const char* path, const image& header) {
    image* img = allocateBlock(sizeof(image));
    if (img == nullptr) {
        return nullptr;
    }
    *img = header;
    return readCodes(f, path, img, sizeof(image), uint64_t(header.width) * header.height, kRleAlphaCodes);
}

// DXT1 blocks are decoded once, by drawing them into a plain image.
image* loadDxt1(std::FILE* f, const char* path, const image& header) {
    const uint64_t blockBytes = ((uint64_t(header.width) + 3) / 4) * ((uint64_t(header.height) + 3) / 4) * 8;
    if (bytesLeft(f) < blockBytes) {
        contentReadFail(path);
        return nullptr;
    }
    OwnedImage blocks(allocateBlock(sizeof(image) + size_t(blockBytes)));
    if (!blocks) {
        return nullptr;
    }
    *blocks = header;
    if (std::fread(gfx_imagePayload(blocks.get()), 1, size_t(blockBytes), f) != blockBytes) {
        contentReadFail(path);
        return nullptr;
    }
    image* plain = gfx_createImageRaw(header.width, header.height);
    if (plain != nullptr) {
        gfx_blit(blocks.get(), 0, 0, plain);
    }
    return plain;
}

}  // namespace

image* gfx_loadImage(const char* path) {
    File f(path != nullptr ? std::fopen(path, "rb") : nullptr);
    if (!f) {
        std::printf("Couldn't find image %s\n", path != nullptr ? path : "(null)");
        return nullptr;
    }
    image header{};
    if (std::fread(&header, 1, sizeof header, f.get()) != sizeof header) {
        f.reset();
        std::printf("Header read fail: %s\n", path);
        return nullptr;
    }
    switch (header.flags & GFX_FLAG_ENCODING_MASK) {
    case GFX_ENC_RGB565:
        return loadRaw(f.get(), path, header);
    case GFX_ENC_RGB565_RLEALPHA:
        return loadRgb565RleAlpha(f.get(), path, header);
    case GFX_ENC_DXT1:
        return loadDxt1(f.get(), path, header);
    case GFX_ENC_RLEALPHA:
        return loadRleAlpha(f.get(), path, header);
    default:
        return nullptr;
    }
}
