#pragma once
// Pages of elements side by side, one shown at a time: the container is as wide as all its
// pages and is shifted so that the current page (the property `page`) is in view. Assigning
// `page` clamps it, raises the deferred PageChange(previous, current) and slides the container
// there in 300 ms; with touch scrolling a horizontal drag moves the content and turns the page
// when it has moved 320 px. UI thread only.

#include <memory>

#include "ecpp/animation.h"
#include "ecpp/event_emitter.h"
#include "ecpp/property.h"
#include "ecpp/ui_container.h"

namespace ecpp {

namespace PagedContainerEvents {
ECPP_EVENT(PageChange)
}  // namespace PagedContainerEvents

class PagedContainer : public UIContainer, public PagedContainerEvents::PageChangeDeferredEventEmitterTpl<int, int> {
public:
    PagedContainer(int pageCount, bool touchScroll);
    ~PagedContainer() override;

    template <class T>
    std::weak_ptr<T> addUiElement(std::shared_ptr<T> element) {
        addItem(element);
        return element;
    }

    // Width of one page: the container's width shared by its pages.
    int pageWidth() const { return pageCount > 0 ? bound.w / pageCount : 0; }
    // A page slide is still running.
    bool sliding() const { return animation && animation->last < 1000; }

    int currentPage = 0;
    property<int> page;
    int pressX = 0;
    int pressY = 0;
    bool tracking = false;
    std::shared_ptr<Animation> animation;
    int pageCount;

private:
    int switchPage(int v);
    void SetupTouchScroll();
};

}  // namespace ecpp
