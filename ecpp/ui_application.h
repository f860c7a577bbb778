#pragma once
// The application with touch input: it starts the host display when built and reads the
// latest touch event at the start of every turn. UI thread only.

#include "ecpp/application.h"
#include "host/touch_input.h"

namespace ecpp {

class UIApplication : public Application {
public:
    UIApplication();

    void process() override;

    ti_event event{TI_NONE, 0, -1, -1, 0};
};

}  // namespace ecpp
