// The session's kinds, construction and layout: the elements every kind places and where, the
// handlers it hangs on them, and the model events it listens to.

#include "screens/session/session_screen.h"

#include <algorithm>

#include "ecpp/inline_ui_element.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "protocol/device_state.h"
#include "screens/session/session_device.h"
#include "screens/session/session_layout.h"
#include "screens/session/session_rules.h"
#include "widgets/header_factory.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int TILE_RADIUS = 4;  // units of 4 pixels
constexpr int THRESHOLD_BUTTON_RADIUS = 40;
constexpr uint16_t THRESHOLD_BUTTON_COLOUR = 0x247D;

}  // namespace

// Each kind's title is a fixed entry of the model's locked items: 2 for the EMG display, 0 for
// work/rest and 1 for ETS. Only a multi-phase session passes a non-zero programme and mode.
SessionScreen::Ptr SessionScreen::createEmgDisplay(DornaManager& manager) {
    return ecpp::makeShared<SessionScreen>(EmgDisplay, manager.getLockedItems(2), manager, 0, 0);
}

SessionScreen::Ptr SessionScreen::createEmgWorkRest(DornaManager& manager) {
    return ecpp::makeShared<SessionScreen>(EmgWorkRest, manager.getLockedItems(0), manager, 0, 0);
}

SessionScreen::Ptr SessionScreen::createEts(DornaManager& manager) {
    return ecpp::makeShared<SessionScreen>(Ets, manager.getLockedItems(1), manager, 0, 0);
}

SessionScreen::Ptr SessionScreen::createMultiPhase(DornaManager& manager, int programme, int mode) {
    return ecpp::makeShared<SessionScreen>(MultiPhase, manager.getStimProgramName(programme, mode, false), manager,
                                           programme, mode);
}

// Since n is unsigned, it has no negative case. An n of 5 or more still builds a Template session,
// but with an empty title.
SessionScreen::Ptr SessionScreen::createTemplate(DornaManager& manager, unsigned char n) {
    // The five templates are items 7..11; a larger number names no template.
    const std::string title = n < 5 ? manager.getLockedItems(n + 7) : std::string();
    return ecpp::makeShared<SessionScreen>(Template, title, manager, 0, 0);
}

// The once-a-second refresh first falls due one second after construction, and the blink after
// half a second. The bottom boxes are 88 wide with one channel and 82 otherwise.
SessionScreen::SessionScreen(Type type, const std::string& title, DornaManager& manager, int programme, int mode)
    : DornaScreen(manager, SCREEN_CODE),
      channelColours{config_color_channel[0], config_color_channel[1], config_color_channel[2],
                     config_color_channel[3]},
      refreshTimer(get_ticks_count() + 1000),
      title(title),
      blinkTimer(get_ticks_count() + 500),
      programme(programme),
      mode(mode),
      graph(manager),
      type(type),
      boxWidth(mirror_channels == 1 ? 88 : 82) {
    drawsBackground = true;
    manager.startRequest = 0;
    // initialize builds and wires every element, so the members it reads (type, graph, manager)
    // are set first by the initialiser list.
    initialize();
    ripple = ecpp::makeShared<RippleItem>(mirror_channels, mirror_channels == 1 ? RIPPLE_HORIZONTAL : RIPPLE_VERTICAL);
    onTouchPressed([this](int x, int y) {
        // Only phases that exist in the live programme and have a box are tested, so at most five
        // are selectable. Every box that holds the touch point calls selectPhase.
        const int phases = std::min<int>(this->manager.liveProgram.count, int(phaseBoxes.size()));
        for (int i = 0; i < phases; ++i) {
            if (ecpp::isRectangleSelected(x, y, phaseBoxes[size_t(i)])) {
                this->manager.selectPhase(i);
            }
        }
    });
    // With one channel the graph keeps its own trace colours, and the second trace stays off.
    if (mirror_channels > 1) {
        graph.traceColours[0] = config_color_channel_1;
        graph.traceColours[1] = config_color_channel_2;
    }
    graph.traceOn[0] = true;
    graph.traceOn[1] = mirror_channels > 1;
}

SessionScreen::~SessionScreen() {
    // The stimulation list's custom view lasts only until the session it led to ends. A model
    // that is being torn down (its events gone) is left alone.
    if (emgEvents.active()) {
        manager.customView = 0;
    }
}

// Every tile shares this font, radius and centred-icon layout, and starts with empty text. The
// layer goes through int8_t; the values used here are 0, 10 and 11.
std::shared_ptr<Tile> SessionScreen::makeTile(const rect& at, const uint16_t* colours, const image* icon, int z) {
    auto tile = ecpp::makeShared<Tile>(at, config_main_screen_font_small, TILE_RADIUS, colours, "", Tile::IN_TILE_CENTRE,
                                       icon, true, font_segoe, TEXT_ALIGN_LEFT);
    tile->z = int8_t(z);
    return tile;
}

// The info tile is made for every kind, but the EMG display neither adds it nor wires its press.
// The pause tile takes its place.
void SessionScreen::initialize() {
    infoTile = makeTile(config_button_info_coords, config_colors_TYPE03, image_icon_info24, 0);
    if (type == Template) {
        manager.templateState = TEMPLATE_IDLE;
        graph.templateMode = true;
    }
    if (type != EmgDisplay) {
        infoTile->onPressed([this] { showInformation(); });
        addUiElement(infoTile);
    }

    addItem(background);
    background.addItem(graph);
    graph.thresholdTextColours[0] = graph.thresholdTextColours[1] = 0xFFFF;
    graph.lineWidth = 2;
    addItem(graphArea);

    // This has to come before addTiles, which hangs the press handlers on these four buttons.
    addThresholdButtons();

    // Every screen-in clears the graph and hides all four threshold buttons. A one-channel
    // multi-phase session that is not running shows the start tile only for an ETS or EMG phase.
    // The startTile this handler uses is created later in initialize, but the handler runs only at
    // screen-in.
    onScreenIn([this] {
        active = true;
        graph.clear();
        for (Button* b : {leftUp.get(), leftDown.get(), rightUp.get(), rightDown.get()}) {
            b->setHidden(true);
        }
        if (mirror_channels == 1 && this->type == MultiPhase && !session_running()) {
            const int p = phaseType();
            startTile->setHidden(!(kqdevice_phase_is_ets(p) || p == KQ_PHASE_EMG));
        }
    });
    graph.bound = this->type == MultiPhase ? SESSION_GRAPH_MULTI_PHASE : SESSION_GRAPH;

    header = header_create(manager, title);
    header->onTouchReleased([this](int, int) { goBack(); });
    addUiElement(header);

    // The order matters: addTiles creates the stop tile, and addTextLines then hangs its press
    // handler.
    addTiles();
    subscribeModel();
    addTextLines();
    addBottomBar();
}

void SessionScreen::addThresholdButtons() {
    // The left pair sits further right in a multi-phase session. Up buttons are at y 208 and down
    // buttons at y 488, each 180 by 160. The right pair starts hidden.
    const int left = type == MultiPhase ? 280 : 20;
    auto button = [](int x, int y, const image* icon) {
        auto b = ecpp::makeShared<Button>(rect{int16_t(x), int16_t(y), 180, 160}, THRESHOLD_BUTTON_COLOUR,
                                          THRESHOLD_BUTTON_RADIUS, icon, 0xFFFF);
        b->z = 10;
        return b;
    };
    leftUp = button(left, 208, image_icon_angle_double_up);
    leftDown = button(left, 488, image_icon_angle_double_down);
    rightUp = button(1096, 208, image_icon_angle_double_up);
    rightDown = button(1096, 488, image_icon_angle_double_down);
    rightUp->setHidden(true);
    rightDown->setHidden(true);
}

void SessionScreen::addTiles() {
    emgSettingsTile = makeTile(config_button_toggle_coords, config_colors_TYPE11, image_icon_globalSettings, 10);
    emgSettingsTile->onPressed([this] { showEmgSettings(); });
    addUiElement(emgSettingsTile);

    stopTile = makeTile(config_button_stop_coords, config_colors_TYPE05, image_icon_stop24, 0);
    stopTile->setHidden(true);
    addUiElement(stopTile);

    barGraphTile = makeTile(config_button_stop_coords, config_colors_TYPE05, image_icon_toggletobargraph, 0);
    // The bar graph tile shares the stop tile's place, and only the EMG display adds it. Its press
    // toggles the graph and swaps the icon to show the other view.
    if (type == EmgDisplay) {
        barGraphTile->onPressed([this] {
            graph.toggleBarGraph();
            barGraphTile->setTileIcon(graph.getBarGraphStatus() ? image_icon_toggletoemggraph
                                                                : image_icon_toggletobargraph);
        });
        addUiElement(barGraphTile);
    } else if (type == MultiPhase) {
        emgSettingsTile->setTilePosition(mirror_channels == 1 ? SESSION_EMG_SETTINGS_ONE_CHANNEL
                                                              : SESSION_EMG_SETTINGS_WIDE);
    }

    graph.window = SESSION_GRAPH_WINDOW;
    // Each entry is a button with its (left pair, up) flags.
    const std::pair<Button*, std::pair<bool, bool>> steps[] = {
        {leftDown.get(), {true, false}}, {leftUp.get(), {true, true}},
        {rightDown.get(), {false, false}}, {rightUp.get(), {false, true}}};
    for (const auto& [b, step] : steps) {
        const bool left = step.first;
        const bool up = step.second;
        // A press steps once at once, then every 300 ms. Each repeat raises repeatCount before its
        // step, so later steps see a higher count.
        b->onStartedPressing([this, left, up] {
            thresholdStep(left, up);
            repeatTimer = setInterval(
                [this, left, up] {
                    ++repeatCount;
                    thresholdStep(left, up);
                },
                300);
        });
        // Releasing any button clears the one shared repeatTimer and resets the count, so the next
        // press starts again from repeat 0.
        b->onStoppedPressing([this] {
            clearTimeout(repeatTimer);
            repeatCount = 0;
        });
    }
    for (const auto& b : {leftUp, leftDown, rightUp, rightDown}) {
        addUiElement(b);
    }

    graph.onTouchPressed([this](int x, int y) { toggleThresholdButtons(x, y); });
}

void SessionScreen::subscribeModel() {
    // Each EMG event adds one sample pair to the graph.
    emgEvents = manager.subscribeEmg([this](unsigned a, unsigned b) { graph.pushSamples(int(a), int(b)); });
    stimWorkEvents = manager.subscribeStimWork([this] { graph.pushStim(); });
    workEvents = manager.subscribeWork([this] { workOrRest(GRAPH_MARK_WORK); });
    restEvents = manager.subscribeRest([this] {
        workOrRest(GRAPH_MARK_REST);
        // The device holds the currents at rest: the gap shows the last ones seen.
        if ((kqdev.stimStatus & 0x20) != 0) {
            std::copy(graph.lastCurrents, graph.lastCurrents + mirror_channels, graph.heldCurrents);
        }
    });
    // Screen-out marks the screen inactive and takes the graph and the model's graph flag off.
    onScreenOut([this] {
        active = false;
        this->manager.graphActive = false;
        graph.setOnScreen(false);
        // The next screen's first frame comes at once; the frame limit itself stays.
        if (this->manager.nextFrameTime != 0) {
            const uint32_t now = get_ticks_count();
            // A tick count of 0 becomes 1. A nextFrameTime of 0 is never touched by this step, so
            // writing 0 here would change how the next screen-out treats it.
            this->manager.nextFrameTime = now != 0 ? now : 1;
        }
    });
}

void SessionScreen::addTextLines() {
    // This tile also sits at the stop tile's place, on layer 11, and kinds other than the EMG
    // display add it. So each kind has either the bar graph tile or the settings tile there.
    settingsTile = makeTile(config_button_stop_coords, config_colors_TYPE11, image_icon_cogs24, 11);
    if (type != EmgDisplay) {
        settingsTile->onPressed([this] { showSettings(); });
        addUiElement(settingsTile);
    }

    pauseTile = makeTile(config_button_info_coords, config_colors_TYPE04, image_icon_pause24, 0);
    resumeTile = makeTile(config_button_info_coords, config_colors_TYPE03, image_icon_play24, 0);
    addUiElement(pauseTile);
    addUiElement(resumeTile);
    // Pause shows from the start only in the EMG display. Resume stays hidden until a pause swaps
    // them.
    pauseTile->setHidden(type != EmgDisplay);
    resumeTile->setHidden(true);

    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(SESSION_PAUSE_TEXT.x, SESSION_PAUSE_TEXT.y,
                                                         [this](int x, int y, uint8_t alpha) {
                                                             drawPauseText(x, y, alpha);
                                                         }));
    // Presses here pass false, unlike calls that come from the device's own state.
    pauseTile->onPressed([this] { pause(false); });
    resumeTile->onPressed([this] { resume(false); });

    startTile = ecpp::makeShared<CustomTile>(config_button_start_coords, mirror_channels, config_main_screen_font_small,
                                             TILE_RADIUS, config_colors_TYPE03, i18n("Start"), "",
                                             Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, image_icon_play24,
                                             false, 160, 0, 0, font_segoe, TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
    // The start tile sits above the graph on layer 10 and stays hidden until screen-in or the
    // frame step shows it.
    startTile->z = 10;
    startTile->setHidden(true);
    addUiElement(startTile);
    startTile->onTouchPressed([this](int, int) {
        // The one-channel layout keeps the left pair where the start tile does not cover it.
        leftUp->setHidden(mirror_channels != 1);
        leftDown->setHidden(mirror_channels != 1);
    });
    startTile->onPressed([this] { startButtonPressed(); });

    // Each line's bound and base are both its rectangle, on layer 11 above the tiles.
    auto line = [this](uint16_t colour, const rect& at) {
        auto text = ecpp::makeShared<ecpp::TextElement>("", config_main_screen_font_small, colour,
                                                        ecpp::TextAlignCenter, at.w, 90);
        text->bound = at;
        text->base = at;
        text->z = 11;
        return text;
    };
    // The info and warning lines move to their own rectangles in a multi-phase session.
    infoLine = line(0x0000, type == MultiPhase ? SESSION_INFO_LINE_MULTI_PHASE : SESSION_INFO_LINE);
    warningLine = line(0xF800, type == MultiPhase ? SESSION_WARNING_LINE_MULTI_PHASE : SESSION_WARNING_LINE);
    addUiElement(infoLine);
    addUiElement(warningLine);
    stopTile->onPressed([this] { stopButtonPressed(false); });
}

void SessionScreen::addBottomBar() {
    // Each bottom-bar part is an inline element drawn at its rectangle's origin. The
    // channel-current parts ignore x and y.
    auto inlineAt = [this](rect at, std::function<void(int, int, uint8_t)> fn) {
        addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(at.x, at.y, std::move(fn)));
    };
    inlineAt(SESSION_TIME_LINE, [this](int x, int y, uint8_t alpha) { drawTimeLine(x, y, alpha); });
    // One channel gets the time line and a single value only. With more channels there are two
    // boxes and the middle current slots.
    if (mirror_channels == 1) {
        inlineAt(SESSION_SINGLE_VALUE, [this](int x, int y, uint8_t alpha) { drawSingleValue(x, y, alpha); });
        return;
    }
    inlineAt(SESSION_LEFT_BOX, [this](int x, int y, uint8_t alpha) { drawLeftBox(x, y, alpha); });
    inlineAt(SESSION_CHANNEL_2, [this](int, int, uint8_t alpha) { drawChannelCurrent(1, alpha); });
    inlineAt(SESSION_CHANNEL_3, [this](int, int, uint8_t alpha) {
        // With two or three channels the third slot draws nothing.
        if (mirror_channels == 4) {
            drawChannelCurrent(2, alpha);
        }
    });
    inlineAt(SESSION_RIGHT_BOX, [this](int x, int y, uint8_t alpha) { drawRightBox(x, y, alpha); });
}
