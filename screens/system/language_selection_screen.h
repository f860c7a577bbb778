#pragma once
// The languages of the interface, one row each with the current one marked. Choosing a row
// loads that language's translations; when the device's language changes while the screen is
// shown, the mark follows it and its translations are loaded once (a language without
// translation files shows English). The title follows the loaded language within 200 ms.
// UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/selection_list.h"

class LanguageSelectionScreen : public DornaScreen {
public:
    static constexpr int VISIBLE_ROWS = 4;

    explicit LanguageSelectionScreen(DornaManager& manager);

    // The list's first visible row.
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<SelectionList> list;

private:
    void listCreated();
    // Before each drawing of the list: moves the mark to the model's language when they differ.
    void followModelLanguage();
    void choose(int position);
    // The first marked row, 0 when none is.
    int markedPosition() const;
    // The row of the model's language; English's for a position the list does not have.
    int modelPosition() const;
};
