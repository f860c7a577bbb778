/*
 * Implements the language screen. The header goes back to settings, a selection list holds one row
 * per entry of the model's language list, and a 200 ms interval resets the title to its
 * translation. Choosing a row sets the model's language. Before each list refresh the marked row
 * is compared with the model's language and moved when they differ, so a change made elsewhere
 * shows up here.
 */
#include "screens/system/language_selection_screen.h"

#include <cstdio>

#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "widgets/header_factory.h"

namespace {

constexpr unsigned TITLE_PERIOD_MS = 200;

}  // namespace

LanguageSelectionScreen::LanguageSelectionScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_LANGUAGE_SELECTION.code) {
    header = header_create(manager, i18n("LanguageSelection"));
    addUiElement(header);
    header->onTouchReleased([this](int, int) {
        dropLastScreenCode();
        this->manager.pushScreen(SCREEN_SETTINGS.name);
    });

    list = ecpp::makeShared<SelectionList>(manager.languageListQty(), VISIBLE_ROWS,
                                           manager.languageListGetId(manager.language()), rect{80, 240, 1200, 720},
                                           rect{0, 0, 840, 120}, 45, rect{1040, 0, 120, 240},
                                           rect{1040, 560, 120, 128}, false);
    list->setScrollFieldHeight(102);
    list->onListCreated([this] { listCreated(); });
    list->onSelectionRequest([this](int index) { choose(index); });
    list->onListRefresh([this] { followModelLanguage(); });
    addUiElement(list);

    setInterval([this] { header->setTag(i18n("LanguageSelection")); }, TITLE_PERIOD_MS);
}

int LanguageSelectionScreen::modelPosition() const {
    const int p = manager.languageListGetId(manager.language());
    // A position outside 0 to entries − 1, such as a negative id for a language the list lacks,
    // falls back to row 0.
    return p >= 0 && p < list->getElementNumber() ? p : 0;
}

void LanguageSelectionScreen::listCreated() {
    const int p = modelPosition();
    list->selectItem(p);
    const int entries = list->getElementNumber();
    // Scrolled so that the last page is full rather than showing the current language alone.
    if (entries > VISIBLE_ROWS && p >= entries - VISIBLE_ROWS) {
        list->setCurrentStep(entries - VISIBLE_ROWS);
    }
    for (int i = 0; i < entries; ++i) {
        // Each row's text is the model's name for the language id at that list position, passed
        // through language_checked.
        list->setEntryTextLine1(i, manager.languageNames[language_checked(manager.languageListGetItem(i))]);
    }
}

int LanguageSelectionScreen::markedPosition() const {
    for (int i = 0; i < list->getElementNumber(); ++i) {
        if (list->isItemSelected(i)) {
            return i;
        }
    }
    return 0;
}

void LanguageSelectionScreen::choose(int position) {
    // Clearing first keeps at most one row marked, so markedPosition finds the chosen row.
    list->resetSelectedItems();
    list->selectItem(position);
    manager.setLanguage(manager.languageListGetItem(position));
}

void LanguageSelectionScreen::followModelLanguage() {
    // Compared on every drawing, loaded only on a change: the tables are not read every frame.
    // A position outside the list could never be marked and would load on every frame.
    const int position = modelPosition();
    // The mark is compared with the model's language before any change, so setLanguage runs only
    // when they differ.
    if (markedPosition() != position) {
        choose(position);
    }
}

std::string LanguageSelectionScreen::serialize() const {
    // Only the first visible row is saved; the marked row comes back from the model's language
    // when the list is built.
    return format::FormatBuffer<1024>::string(list->getCurrentStep());
}

bool LanguageSelectionScreen::deserialize(const std::string& text) {
    int step = 0;
    // %i also accepts hex with 0x or octal with a leading 0; text that does not start with a
    // number fails and leaves the list unchanged.
    if (std::sscanf(text.c_str(), "%i", &step) != 1) {
        return false;
    }
    list->setCurrentStep(step);
    return true;
}
