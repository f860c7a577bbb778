#include "host/gl_check.h"

#include <gtest/gtest.h>

TEST(HostDisplay, OpenGlOnTheProcessorIsToldByItsRendererName) {
    const struct {
        const char* name;
        bool processor;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host_isProcessorGlName(c.name), c.processor) << c.name;
    }
}
