#pragma once
// The handle of a timer set through Object::setTimeout or setInterval; destroying it cancels
// the timer. UI thread only.

#include "ecpp/object.h"

namespace ecpp {

class TimerObject : public Object {
public:
    ~TimerObject() override;

    int id = 0;
};

}  // namespace ecpp
