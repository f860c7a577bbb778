/*
 * Tests two parsers of the display's OpenGL check: one tells from a renderer name whether OpenGL
 * runs on the processor, the other turns a one-line answer into a GlVerdict with a kind and a
 * detail.
 */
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
        // Names of software rasterizers count as the processor and names of graphics cards do not;
        // an empty name is not the processor.
        EXPECT_EQ(host_isProcessorGlName(c.name), c.processor) << c.name;
    }
}

// The child that asks OpenGL answers in one line; anything else leaves the question open, and
// the display then asks in its own process as before.
TEST(HostDisplay, TheOpenGlAnswerOfTheChildIsReadBack) {
    const struct {
        const char* answer;
        GlVerdict::Kind kind;
        const char* detail;
    } cases[] = {
        {"unavailable Couldn't find matching GLX visual\n", GlVerdict::unavailable, "Couldn't find matching GLX visual"},
        {"processor llvmpipe (LLVM 15.0.6, 256 bits)\n", GlVerdict::processor, "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"usable\n", GlVerdict::usable, ""},
        {"usable", GlVerdict::usable, ""},
        {"", GlVerdict::unknown, ""},
        {"Initialized\n", GlVerdict::unknown, ""},
        {"processorx\n", GlVerdict::unknown, ""},
    };
    for (const auto& c : cases) {
        // The first word picks the kind, and the rest after the space, without its line end,
        // becomes the detail. The line end is optional, and a word that only begins with a known
        // one, such as "processorx", gives unknown.
        const GlVerdict verdict = host_glVerdictOf(c.answer);
        EXPECT_EQ(verdict.kind, c.kind) << c.answer;
        EXPECT_EQ(verdict.detail, c.detail) << c.answer;
    }
}
