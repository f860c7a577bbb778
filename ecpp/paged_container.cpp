/*
 * Shifts the container's x so the current page is in view. Assigning `page` goes through
 * switchPage, which clamps the value, raises PageChange and links a 300 ms slide Animation as a
 * child. Touch scrolling drags the content with held events and assigns `page` once the drag
 * reaches 320 px.
 */
#include "ecpp/paged_container.h"

#include <cstdlib>

#include "gfx/clock.h"
#include "host/touch_input.h"

namespace ecpp {

namespace {

constexpr int dragThreshold = 40;
constexpr int turnDistance = 320;
constexpr unsigned slideMs = 300;

}  // namespace

// The property's getter runs once here and reads currentPage, which is declared before `page` and
// so is already 0.
PagedContainer::PagedContainer(int pageCount, bool touchScroll)
    : page([this] { return currentPage; }, [this](int v) { return switchPage(v); }), pageCount(pageCount) {
    if (touchScroll) {
        SetupTouchScroll();
    }
}

PagedContainer::~PagedContainer() {
    animation.reset();
    PagedContainerEvents::PageChangeEventEmitterTpl<int, int>::handlers.clear();
}

int PagedContainer::switchPage(int v) {
    const int previous = currentPage;
    // Clamps to 0..pageCount-1. With 3 pages, 5 becomes 2 and -1 becomes 0; with no pages the
    // result is 0.
    currentPage = v < 0 ? 0 : v;
    if (currentPage > pageCount - 1) {
        currentPage = pageCount > 0 ? pageCount - 1 : 0;
    }
    if (currentPage != previous) {
        triggerPageChange(previous, currentPage);
    }
    // With bound.w 3840 and 3 pages, a page is 1280 wide, so page 2 rests at x = -2560.
    const int target = -pageWidth() * currentPage;
    if (bound.x == target) {
        return currentPage;
    }
    // A running slide is unlinked, so the new one starts from wherever the old one left bound.x.
    if (animation) {
        removeChild(animation.get());
    }
    const int from = bound.x;
    // Progress p runs from 0 to 1000, so bound.x moves from `from` to `target`.
    animation = makeShared<Animation>(
        slideMs, Animation::EaseOut, [this, from, target](int p) { bound.x = int16_t(from + (target - from) * p / 1000); },
        std::function<void()>());
    animation->start = get_ticks_count();
    linkChild(animation);
    return currentPage;
}

void PagedContainer::SetupTouchScroll() {
    onTouchPressed([this](int x, int y) {
        // Kept in frame coordinates, as the held events carry them.
        const rect at = absBound();
        pressX = x + at.x;
        pressY = y + at.y;
        tracking = true;
    });
    auto settle = [this](int, int) {
        tracking = false;
        if (!sliding()) {
            // Reassigning the same page runs switchPage again, which starts a slide whenever a
            // drag has left bound.x off its rest position.
            page = page.get();  // slides back to the current page's rest position
        }
    };
    onTouchReleased(settle);
    onTouchOut(settle);
    onTouch([this](int x, int, ti_eventType type) {
        if (type != TI_HELD || !tracking || sliding()) {
            return;
        }
        // The finger's offset from the press; the content follows it from the page's rest
        // position.
        const int dx = x - pressX;
        // A movement of 40 px or less leaves the content in place, so a tap does not shift it.
        if (std::abs(dx) > dragThreshold) {
            bound.x = int16_t(-pageWidth() * currentPage + dx);
        }
        if (dx >= turnDistance || dx <= -turnDistance) {
            // A drag to the right (dx >= 320) turns to the previous page, and a drag to the left
            // turns to the next one.
            page = page.get() + (dx >= turnDistance ? -1 : 1);
            ti_invalidateLast();
        }
    });
}

}  // namespace ecpp
