#pragma once
// The screens that the home screen's tiles open and that need arguments: the EMG programme list
// with its three prepared sessions, a mode's stimulation programme list, and the session of the
// last-used item. Kept in one place so that the home screen itself names no other screen class.
// While a class does not exist yet its construction is left out and the answer is empty: the
// press then changes the model only. UI thread only.

#include <memory>

#include "ecpp/screen.h"
#include "model/dorna_manager.h"
#include "screens/programs/main_last_used.h"

std::shared_ptr<ecpp::Screen> main_emgProgrammes(DornaManager& model);
std::shared_ptr<ecpp::Screen> main_stimProgrammes(DornaManager& model, int mode);
std::shared_ptr<ecpp::Screen> main_etsSession(DornaManager& model);
// The session that `start` names (work/rest, ETS, open display, a template or a stimulation
// programme); empty for anything else.
std::shared_ptr<ecpp::Screen> main_lastUsedSession(DornaManager& model, const LastUsedStart& start);
