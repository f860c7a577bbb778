#pragma once
// The live therapy session as the device runs it: the EMG graph with its thresholds and
// markers, the EMG value boxes, the stimulation currents of the channels, the phase list of a
// stimulation programme, the session clock and the controls of a running session. One class
// serves the five kinds of session (Type), all with device screen code 24; a session has no
// registry name and is always built through one of the create functions.
//
// The device is the authority: the screen follows the model on every frame (draw) and through
// the model's EMG, work, rest and stimulation-work events; the controls call model commands that
// do nothing in the mirror, and the device's state text moves the controls instead.
//
// The class is spread over files by concern: kinds, construction and layout
// (session_screen.cpp), controls and model events (session_controls.cpp), the template run
// (session_template_run.cpp), the state text (session_state_text.cpp), the per-frame step
// (session_frame.cpp), the multi-phase picture (session_multi_phase.cpp) and the bottom bar
// (session_bottom_bar.cpp). UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ecpp/event_emitter.h"
#include "ecpp/item.h"
#include "ecpp/text_element.h"
#include "ecpp/ui_element.h"
#include "model/dorna_manager.h"
#include "model/screen_codes.h"
#include "widgets/button.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/graph_item.h"
#include "widgets/header_element.h"
#include "widgets/ripple_item.h"
#include "widgets/tile.h"

class SessionScreen : public DornaScreen {
public:
    enum Type : uint8_t { EmgDisplay = 0, EmgWorkRest = 1, Ets = 2, MultiPhase = 3, Template = 4 };
    using Ptr = std::shared_ptr<SessionScreen>;

    static constexpr unsigned char SCREEN_CODE = SCREEN_CODE_SESSION;

    // The container at the screen's origin that holds the graph.
    class BGItem : public ecpp::UIElement {
    public:
        BGItem() : ecpp::UIElement(rect{0, 0, 0, 0}) {}
    };
    class GraphArea : public ecpp::Item {};

    // The five ways to build a session; each reads the model at once. Programmes are numbered
    // from 1 within their mode; templates 0..4 (4 the custom shape).
    static Ptr createEmgDisplay(DornaManager& manager);
    static Ptr createEmgWorkRest(DornaManager& manager);
    static Ptr createEts(DornaManager& manager);
    static Ptr createMultiPhase(DornaManager& manager, int programme, int mode);
    static Ptr createTemplate(DornaManager& manager, unsigned char n);

    SessionScreen(Type type, const std::string& title, DornaManager& manager, int programme, int mode);
    ~SessionScreen() override;

    void draw() override;
    void drawBackground() override;
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // Starts a run; nothing while the model blocks starts.
    void startButtonPressed();
    // Stops a run; `keepInfoLine` leaves the info line as it is (a multi-phase programme moving
    // on to its next phase).
    void stopButtonPressed(bool keepInfoLine);
    // One step of the held threshold button of the left (`left`) or right pair, up or down.
    void thresholdStep(bool left, bool up);
    // A touch on the graph at (x, y) relative to it: shows or hides a pair of threshold buttons.
    void toggleThresholdButtons(int x, int y);
    // The header's back action.
    void goBack();
    void showInformation();
    void showSettings();
    void showEmgSettings();
    void pause(bool fromDevice);
    void resume(bool fromDevice);

    // The type of the running phase (byte 0 of phase livePhase of liveProgram); 0 when the phase
    // number lies outside the programme.
    int phaseType() const;

    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<RippleItem> ripple;
    int circleX[4] = {0, 0, 0, 0};
    int circleY[4] = {0, 0, 0, 0};
    uint16_t channelColours[4];
    const char* etsInfoKey = "ETSPhaseInfo";
    const char* beginKey = "BeginMA";
    uint16_t repeatCount = 0;
    uint32_t stageStart = 0;    // clock time the template run's stage began
    uint32_t refreshTimer;      // due time of the once-a-second refresh
    int blinkCount = 0x7FFF;    // refresh periods since the device asked for the start prompt
    int etsIntroCount = 0;      // work/rest events seen at the start of an ETS phase (0..2)
    std::string title;
    bool active = true;         // between screen-in and screen-out
    std::shared_ptr<CustomTile> startTile;
    std::shared_ptr<Tile> barGraphTile;
    std::shared_ptr<Tile> emgSettingsTile;
    std::shared_ptr<ecpp::TextElement> infoLine;
    std::shared_ptr<ecpp::TextElement> warningLine;
    std::shared_ptr<Tile> stopTile;
    std::shared_ptr<Tile> infoTile;
    std::shared_ptr<Tile> settingsTile;
    std::shared_ptr<Tile> pauseTile;
    std::shared_ptr<Tile> resumeTile;
    std::shared_ptr<Button> leftUp;
    std::shared_ptr<Button> leftDown;
    std::shared_ptr<Button> rightUp;
    std::shared_ptr<Button> rightDown;
    uint32_t blinkTimer;        // due time of the next step of the trip-off blink
    bool blinkOn = false;
    int programme;
    int mode;
    std::array<rect, 5> phaseBoxes{};
    BGItem background;
    GraphArea graphArea;
    ecpp::Object::Ptr repeatTimer;
    GraphItem graph;
    Type type;
    uint32_t relaxTimer = 1000;  // the balls of the EMG ball view turn green once it has run out
    int boxHeight = 43;          // bottom value boxes, device pixels (4 frame pixels each)
    int boxWidth;
    bool stopped = true;
    int pauseSelector = 2;       // 1 paused, 2 running
    bool leaving = false;        // a switch away from the session has been asked for

private:
    void initialize();
    void addTiles();
    void addThresholdButtons();
    void addTextLines();
    void addBottomBar();
    void subscribeModel();
    std::shared_ptr<Tile> makeTile(const rect& at, const uint16_t* colours, const image* icon, int z);
    // Over the graph of a multi-phase programme the EMG settings tile is narrow beside the right
    // threshold buttons and wide without them.
    void moveEmgSettingsTile(bool wide);

    // Model events.
    void workOrRest(unsigned char code);
    // The ETS introduction: whether a work or rest event marks the graph.
    bool marksWorkAndRest();

    // The per-frame step (session_frame.cpp).
    void processMainPrompt();
    std::string phaseTimeRemaining() const;
    void processTemplateMode();
    void drawTemplateClock(uint8_t alpha);
    void processKind();
    void processLeaving();
    void processStartButton();
    void tripOffCheck();
    void leaveTo(const std::shared_ptr<ecpp::Screen>& screen);

    // The template run (session_template_run.cpp).
    void beginTemplateRun();
    void endTemplateRun();
    void restoreTemplate();
    // The stored template of the device's last-used item, or -1 when that is no template.
    int lastUsedTemplate();
    // That template becomes the current pattern and its curve.
    void loadLastUsedTemplate();
    int templateTrialScore() const;

    // The multi-phase picture (session_multi_phase.cpp).
    void processMultiPhase();
    void drawChannels(int p);
    void drawEmgDoubleBallGame();
    void drawChannelCircles();
    void drawPhaseList();
    void resetRipples();

    // The bottom bar (session_bottom_bar.cpp).
    void drawTimeLine(int x, int y, uint8_t alpha);
    void drawLeftBox(int x, int y, uint8_t alpha);
    void drawChannelCurrent(int channel, uint8_t alpha);
    void drawRightBox(int x, int y, uint8_t alpha);
    void drawSingleValue(int x, int y, uint8_t alpha);
    void drawPauseText(int x, int y, uint8_t alpha);
    void drawCycleCounter();
    void drawEmgBox(int x, int y, uint16_t colour, const std::string& value, bool show, uint8_t alpha);
    // Channel `channel`'s current is not shown: no electrode contact in an ETS phase.
    bool currentHidden(int channel) const;

    EE::Subscription emgEvents;
    EE::Subscription workEvents;
    EE::Subscription restEvents;
    EE::Subscription stimWorkEvents;
};
