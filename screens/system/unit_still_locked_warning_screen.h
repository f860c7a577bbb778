#pragma once
// The warning that the unit is still locked after the password tries ran out: pressing it begins
// the recovery with the master key. UI thread only.

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

class UnitStillLockedWarningScreen : public DornaScreen {
public:
    explicit UnitStillLockedWarningScreen(DornaManager& model);
    ~UnitStillLockedWarningScreen() override;
};
