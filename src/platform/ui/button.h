// A button: a tap that goes down and comes up on it calls its click listeners, in the order added.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

#include <functional>

namespace engine::ui {

class Button : public Selectable {
    HX_COMPONENT(Button)
  public:
    // Listeners are not copied with the object: a copy of a template is wired by the code that makes it.
    EventToken addListener(std::function<void()> listener) { return onClick_.subscribe(std::move(listener)); }
    // Skipped once the owner is destroyed, so a listener never outlives the component it calls.
    EventToken addListener(const Component& owner, std::function<void()> listener) {
        return onClick_.subscribe(owner, std::move(listener));
    }
    void removeListener(EventToken token) { onClick_.unsubscribe(token); }
    void removeAllListeners() { onClick_.clear(); }
    size_t listenerCount() const { return onClick_.subscriberCount(); }

    // Presses it as a tap would: nothing happens unless it is interactable and shown.
    void click();

  protected:
    void pointerClick() override { click(); }

  private:
    Event<> onClick_;
};

} // namespace engine::ui
