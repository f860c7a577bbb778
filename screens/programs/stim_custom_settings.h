#pragma once
// The editor of one custom stimulation programme (device screen code 23): the phase indicator in
// the top bar selects or adds a phase, the parameter list below shows the selected phase's type
// and parameters. The programme is loaded into the shared record `dorna_custom` when the screen
// is built; both widgets work on that record. The device's state text carries the three values
// of the visible rows, the list's page and the selected phase.
//
// Preset programmes are shown read-only. The EMG and ETS custom programmes and the hand-switch
// programme have a fixed type and no phase indicator; under the clinician lock nothing is
// editable. Done (the header bar) stores the phase count and leaves. UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/parameter_list.h"
#include "widgets/phase_indicator.h"

class STIMCustomSettings : public DornaScreen {
public:
    // `programme` 1-based within `mode`; `phase` the phase shown first (0..4).
    STIMCustomSettings(DornaManager& manager, int programme, int mode, bool selectOnFirstDraw, int phase);
    ~STIMCustomSettings() override;

    void draw() override;
    // "values[0] values[1] values[2] page phase".
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // The header bar's Done: stores the phase count and the choice, and goes back.
    void done();

    // The phase indicator is on the screen.
    bool indicatorShown() const { return phaseIndicator->parentItem != nullptr; }

    int programme;
    int mode;
    bool selectOnFirstDraw;
    int phaseIndex;
    std::shared_ptr<ParameterList> parameterList;
    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<PhaseIndicator> phaseIndicator;

private:
    // Stores the count of the phases in use into the programme record.
    void storePhaseCount();
};
