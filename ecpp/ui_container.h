#pragma once
// An item that only holds child items; unlike a UI element it keeps its position through the
// fades of its screen (its children fade). UI thread only.

#include "ecpp/item.h"

namespace ecpp {

class UIContainer : public Item {
public:
    UIContainer() = default;
};

}  // namespace ecpp
