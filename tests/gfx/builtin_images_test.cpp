/*
 * Checks the built-in image registry against a hand-kept table and then checks the pixel data of
 * each image. The first test walks gfx_builtinImages and expectedImages side by side, so the two
 * lists must stay in the same order and have the same length. For each entry it checks the name,
 * the pointer, the size, the RLE-alpha flag, 4-byte alignment and that no image appears twice. The
 * second test reads each image's code count and code bytes at the GFX_RLEALPHA offsets and decodes
 * them with walkRleAlpha. It then checks that the codes cover exactly width × height pixels and
 * that the alpha values show both drawn and clear areas.
 */
#include "gfx/builtin_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "gfx/rlealpha_encode.h"
#include "tests/gfx/rlealpha_walk.h"

namespace {

// One row of the expected table: the registry name, the image pointer it must map to, and the size
// in pixels.
struct Expected {
    const char* name;
    const image* img;
    int width;
    int height;
};

// The screens lay these images out by size, so every one must have exactly this size.
const Expected expectedImages[] = {
    {"image_icon_adjust", image_icon_adjust, 112, 112},
    {"image_icon_angle_double_down", image_icon_angle_double_down, 112, 112},
    {"image_icon_angle_double_up", image_icon_angle_double_up, 112, 112},
    {"image_icon_arrow_circle_left", image_icon_arrow_circle_left, 112, 112},
    {"image_icon_arrow_circle_right", image_icon_arrow_circle_right, 112, 112},
    {"image_icon_arrow_down_small", image_icon_arrow_down_small, 88, 84},
    {"image_icon_arrow_up_small", image_icon_arrow_up_small, 88, 84},
    {"image_icon_caret_down", image_icon_caret_down, 112, 112},
    {"image_icon_caret_left", image_icon_caret_left, 112, 112},
    {"image_icon_caret_right", image_icon_caret_right, 112, 112},
    {"image_icon_caret_up", image_icon_caret_up, 112, 112},
    {"image_icon_check_square_o", image_icon_check_square_o, 112, 112},
    {"image_icon_chevron_down", image_icon_chevron_down, 112, 112},
    {"image_icon_chevron_left", image_icon_chevron_left, 112, 112},
    {"image_icon_chevron_right", image_icon_chevron_right, 112, 112},
    {"image_icon_chevron_up", image_icon_chevron_up, 112, 112},
    {"image_icon_clock_new", image_icon_clock_new, 112, 112},
    {"image_icon_devName", image_icon_devName, 68, 116},
    {"image_icon_dumbell_25", image_icon_dumbell_25, 236, 232},
    {"image_icon_fes_small", image_icon_fes_small, 184, 184},
    {"image_icon_fes", image_icon_fes, 260, 252},
    {"image_icon_globalSettingsIncreased", image_icon_globalSettingsIncreased, 148, 116},
    {"image_icon_globalSettings", image_icon_globalSettings, 124, 100},
    {"image_icon_language", image_icon_language, 112, 112},
    {"image_icon_lightbulb_o", image_icon_lightbulb_o, 112, 112},
    {"image_icon_lock", image_icon_lock, 112, 112},
    {"image_icon_minus", image_icon_minus, 112, 112},
    {"image_icon_nmes_small", image_icon_nmes_small, 156, 132},
    {"image_icon_nmes", image_icon_nmes, 300, 256},
    {"image_icon_pelvic_floor_19", image_icon_pelvic_floor_19, 208, 256},
    {"image_icon_plus", image_icon_plus, 112, 112},
    {"image_icon_rehab_9", image_icon_rehab_9, 308, 256},
    {"image_icon_sportsman_21", image_icon_sportsman_21, 280, 236},
    {"image_icon_sportsman", image_icon_sportsman, 180, 176},
    {"image_icon_square_o", image_icon_square_o, 112, 112},
    {"image_icon_template_stats_score", image_icon_template_stats_score, 84, 84},
    {"image_icon_template_stats_time", image_icon_template_stats_time, 80, 80},
    {"image_icon_template_stats_trials", image_icon_template_stats_trials, 84, 84},
    {"image_icon_tens_small", image_icon_tens_small, 188, 160},
    {"image_icon_tens", image_icon_tens, 304, 256},
    {"image_icon_th_list", image_icon_th_list, 112, 112},
    {"image_icon_toggletobargraph", image_icon_toggletobargraph, 112, 112},
    {"image_icon_toggletoemggraph", image_icon_toggletoemggraph, 112, 112},
    {"image_icon_trials", image_icon_trials, 112, 112},
    {"image_icon_undo", image_icon_undo, 112, 112},
    {"image_icon_unlock_alt", image_icon_unlock_alt, 112, 112},
    {"image_icon_urola_6", image_icon_urola_6, 144, 244},
    {"image_icon_user_md_big", image_icon_user_md_big, 184, 200},
    {"image_icon_volume_up", image_icon_volume_up, 112, 112},
    {"image_icon_wrong_masterkey", image_icon_wrong_masterkey, 868, 112},
    {"image_icon_wrong_password", image_icon_wrong_password, 868, 112},
    {"image_icon_electrodes64", image_icon_electrodes64, 224, 224},
    {"image_icon_fes_lockscreen64", image_icon_fes_lockscreen64, 216, 208},
    {"image_icon_file_text64", image_icon_file_text64, 224, 224},
    {"image_icon_media_card_small64", image_icon_media_card_small64, 224, 224},
    {"image_icon_media_card64", image_icon_media_card64, 224, 224},
    {"image_icon_nmes_lockscreen64", image_icon_nmes_lockscreen64, 192, 208},
    {"image_icon_retweet64", image_icon_retweet64, 208, 120},
    {"image_icon_tens_lockscreen64", image_icon_tens_lockscreen64, 160, 184},
    {"image_icon_user_md64", image_icon_user_md64, 224, 224},
    {"image_icon_play24", image_icon_play24, 84, 84},
    {"image_icon_user_md24", image_icon_user_md24, 84, 84},
    {"image_icon_pause24", image_icon_pause24, 84, 84},
    {"image_icon_stop24", image_icon_stop24, 84, 84},
    {"image_icon_chevron_right24", image_icon_chevron_right24, 84, 84},
    {"image_icon_chevron_left24", image_icon_chevron_left24, 84, 84},
    {"image_icon_cogs24", image_icon_cogs24, 84, 84},
    {"image_icon_info24", image_icon_info24, 84, 84},
    {"image_icon_pencil24", image_icon_pencil24, 84, 84},
    {"image_icon_list_ol24", image_icon_list_ol24, 84, 84},
    {"image_icon_urola32", image_icon_urola32, 168, 168},
    {"image_icon_dumbell32", image_icon_dumbell32, 168, 168},
    {"image_battery_door", image_battery_door, 1032, 920},
    {"image_battery_door_2", image_battery_door_2, 1032, 920},
    {"image_noconn", image_noconn, 112, 80},
    {"image_emgicon", image_emgicon, 300, 120},
    {"image_etsicon", image_etsicon, 284, 128},
    {"image_wipe", image_wipe, 140, 140},
    {"image_workrest", image_workrest, 392, 108},
    {"image_opendisplay", image_opendisplay, 464, 176},
    {"image_sdcard", image_sdcard, 84, 60},
    {"image_templates", image_templates, 436, 144},
    {"image_trigger", image_trigger, 28, 76},
    {"image_bunny", image_bunny, 244, 200},
    {"image_bunny_small", image_bunny_small, 168, 160},
    {"image_plane", image_plane, 288, 200},
    {"image_rose_wr", image_rose_wr, 240, 200},
    {"image_rose_relax", image_rose_relax, 240, 200},
    {"image_customtpl1", image_customtpl1, 360, 100},
    {"image_customtpl2", image_customtpl2, 360, 100},
    {"image_customtpl3", image_customtpl3, 360, 172},
    {"image_customtpl4", image_customtpl4, 360, 156},
    {"image_emg_icon_for_lock_screen", image_emg_icon_for_lock_screen, 256, 272},
    {"image_emg_for_multiphase_quorlin", image_emg_for_multiphase_quorlin, 172, 112},
    {"image_ets_for_multiphase_quorlin", image_ets_for_multiphase_quorlin, 144, 112},
    {"image_alt", image_alt, 176, 112},
    {"image_mod", image_mod, 176, 112},
    {"image_syn", image_syn, 176, 112},
    {"image_conn", image_conn, 176, 112},
    {"image_cnsstage", image_cnsstage, 156, 112},
    {"image_handswitchstage", image_handswitchstage, 156, 104},
    {"image_hanstage", image_hanstage, 156, 112},
    {"image_stats_ma", image_stats_ma, 60, 60},
    {"image_stats_min", image_stats_min, 60, 60},
    {"image_stats_onset", image_stats_onset, 60, 60},
    {"image_stats_peak", image_stats_peak, 60, 60},
    {"image_stats_release", image_stats_release, 60, 60},
    {"image_stats_rest_avg", image_stats_rest_avg, 60, 60},
    {"image_stats_rest_dev", image_stats_rest_dev, 60, 60},
    {"image_stats_score", image_stats_score, 60, 60},
    {"image_stats_thrs", image_stats_thrs, 60, 60},
    {"image_stats_time", image_stats_time, 60, 60},
    {"image_stats_time_emg", image_stats_time_emg, 60, 60},
    {"image_stats_time_stim", image_stats_time_stim, 60, 60},
    {"image_stats_time_ets", image_stats_time_ets, 60, 60},
    {"image_stats_time_ets_stim", image_stats_time_ets_stim, 60, 60},
    {"image_stats_work_avg", image_stats_work_avg, 60, 60},
    {"image_stats_work_dev", image_stats_work_dev, 60, 60},
    {"image_wireless", image_wireless, 60, 80},
    {"image_charging", image_charging, 16, 28},
};

TEST(BuiltinImages, EveryImageHasItsNameAndSize) {
    // ASSERT stops the test here, so the loop below never indexes expectedImages past its end when
    // the counts differ.
    ASSERT_EQ(gfx_builtinImageCount, std::size(expectedImages));
    // Pointers seen so far; a second entry for the same image makes insert return false.
    std::set<const image*> seen;
    for (size_t i = 0; i < gfx_builtinImageCount; ++i) {
        const Expected& e = expectedImages[i];
        // Every failure inside this iteration is labelled with the image name.
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(gfx_builtinImages[i].name, e.name);
        // Comparing pointers at the same index checks that the registry order matches the table,
        // not just that the same set of images is present.
        EXPECT_EQ(gfx_builtinImages[i].img, e.img);
        // ASSERT so that a null pointer stops the test before the dereferences below.
        ASSERT_NE(e.img, nullptr);
        EXPECT_EQ(e.img->width, e.width);
        EXPECT_EQ(e.img->height, e.height);
        // Every built-in image must use the RLE-alpha encoding, because the second test decodes
        // them all that way.
        EXPECT_EQ(e.img->flags, uint32_t(GFX_ENC_RLEALPHA));
        // The image header address must be a multiple of 4.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(e.img) % 4, 0u);
        EXPECT_TRUE(seen.insert(e.img).second);
    }
}

// The codes give exactly width x height pixels and are all used: the count is the number of
// code bytes and no run reaches past the last pixel. Every picture shows something and leaves
// something clear, so a drawing that failed to render (all clear) or filled its box is caught.
TEST(BuiltinImages, CodesCoverExactlyThePixels) {
    for (size_t i = 0; i < gfx_builtinImageCount; ++i) {
        const image* img = gfx_builtinImages[i].img;
        SCOPED_TRACE(gfx_builtinImages[i].name);
        uint32_t count;
        // memcpy reads the 32-bit code count without assuming alignment at that offset, in host
        // byte order.
        std::memcpy(&count, reinterpret_cast<const uint8_t*>(img) + GFX_RLEALPHA_COUNT_OFFSET, 4);
        // Computed in size_t; the largest entry, 1032 × 920, gives 949440 pixels.
        const size_t pixels = size_t(img->width) * img->height;
        const RleAlphaWalk walk =
            walkRleAlpha(reinterpret_cast<const uint8_t*>(img) + GFX_RLEALPHA_CODES_OFFSET, count, pixels);
        // The walk must produce one alpha value per pixel, use every counted code byte and never
        // run past the last pixel.
        EXPECT_EQ(walk.alpha.size(), pixels);
        EXPECT_EQ(walk.codesUsed, count);
        EXPECT_FALSE(walk.overran);
        size_t opaque = 0;
        size_t clear = 0;
        // Pixels with partial alpha count in neither total.
        for (uint8_t a : walk.alpha) {
            opaque += a == 255;
            clear += a == 0;
        }
        // More than 2% must be fully opaque and more than 10% fully clear; for a 112 × 112 icon
        // (12544 pixels) that means over 250 opaque and over 1254 clear pixels, using integer
        // division.
        EXPECT_GT(opaque, pixels / 50);
        EXPECT_GT(clear, pixels / 10);
    }
}

}  // namespace
