#include <memory>

#include "core/channel/test_dorna_manager.h"
#include "widgets/dorna_screen.h"

unsigned char TestDornaManager::currentScreenId() {
    // Every screen of the application is a DornaScreen; anything else on top carries no code.
    const std::shared_ptr<DornaScreen> top = currentScreen<DornaScreen>();
    return top ? top->screenId : 0;
}
