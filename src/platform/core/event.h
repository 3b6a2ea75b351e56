// Multicast events. Raising is safe while handlers unsubscribe (themselves or others), subscribe
// (new handlers wait for the next raise) or destroy objects (memory is only freed at the end of a frame).
// A handler subscribed with an owner component is skipped once that owner is destroyed.
#pragma once

#include "platform/core/recycled.h"
#include "platform/core/ref.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copies of an object (templates) never inherit subscribers.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    EventToken subscribe(Handler handler) { return add(std::move(handler), SlotId{}); }
    EventToken subscribe(const Component& owner, Handler handler) {
        return add(std::move(handler), slotOf(&owner));
    }
    void unsubscribe(EventToken token) {
        for (auto& e : entries_)
            if (e.token == token) e.live = false;
        compact();
    }
    // Removes every handler owned by the given component.
    void unsubscribeAll(const Component& owner) {
        SlotId id = slotOf(&owner);
        for (auto& e : entries_)
            if (e.owner == id) e.live = false;
        compact();
    }
    void clear() {
        for (auto& e : entries_) e.live = false;
        compact();
    }
    bool hasSubscribers() const {
        return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; });
    }
    size_t subscriberCount() const {
        return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
    }

    void raise(Args... args) {
        ++raising_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].live) continue;
            if (entries_[i].owner.serial && !resolveComponent(entries_[i].owner)) continue;
            // Copy: the handler may subscribe and so grow the vector under us.
            Handler h = entries_[i].handler;
            h(args...);
        }
        --raising_;
        compact();
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        SlotId owner;
        bool live;
    };
    EventToken add(Handler handler, SlotId owner) {
        EventToken t = ++nextToken_;
        entries_.push_back({t, std::move(handler), owner, true});
        return t;
    }
    void compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    // Recycled: every button of a scene has a listener or two, and the next scene takes their lists.
    recycled::Vector<Entry> entries_;
    EventToken nextToken_ = 0;
    int raising_ = 0;
};

} // namespace engine
