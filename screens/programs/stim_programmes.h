#pragma once
// The stimulation programme list of one mode (pelvic floor, sports, rehab, TENS, NMES, FES, home
// custom, hand switch): the play list under a header titled with the mode's name, and above it
// the preset/custom switch that flips between the mode's own programmes and the home custom
// programmes. It has no registry name: it is always built with its mode, by the application
// for device screen code 22, by the home screen, the session and the play list itself.
//
// The list's first visible entry is kept in the model while another screen is on top and taken
// up again when the list comes back; the custom view follows the model every 200 ms, so a list
// rebuilt after a rename shows the same view. UI thread only.

#include <memory>
#include <string>

#include "ecpp/object.h"
#include "ecpp/paged_container.h"
#include "model/dorna_manager.h"
#include "screens/programs/play_list.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/preset_custom_button.h"

class STIMProgrammes : public DornaScreen {
public:
    STIMProgrammes(DornaManager& model, int mode, bool startCustom);
    ~STIMProgrammes() override;

    void draw() override;
    // "SD HOLD-RESTART HOLD-ACTIVE HELD-ROW STEP", five integers separated by blanks.
    std::string serialize() const override;
    // Takes as many of the five numbers as the text holds; the row and the step are kept
    // within the list.
    bool deserialize(const std::string& text) override;

    // The switch's press: step 0, the other view, its title.
    void customSwitch();
    // Every 200 ms: the view of the model's customView.
    void customFollow();
    // The header's back action: home.
    void goBack();
    // The title of the list's current view.
    std::string viewTitle() const;

    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<PlayList> list;
    std::shared_ptr<ecpp::PagedContainer> pages;
    std::shared_ptr<PresetCustomButton> button;  // none when the switch is not offered
    bool startCustom;

private:
    // Flips the list between its mode's own programmes and the home custom programmes.
    void flipView();
    void showView();
    ecpp::Object::Ptr followTimer;
};
