#pragma once
// A list of handlers of one widget event (a click, a value change). Handlers can be added and
// removed at any time, also while the event is being delivered: a handler removed during
// delivery is not called afterwards.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qm {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId AddListener(Handler handler) {
        const ListenerId id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }

    // Calls every handler in the order they were added. `guard` wraps each call (the widget
    // passes the engine's guard so a throwing handler is logged and the rest still run).
    template <class Guard>
    void Invoke(Guard&& guard, Args... args) {
        std::vector<Entry> snapshot = handlers_;
        for (auto& e : snapshot) {
            if (!Registered(e.id)) continue;
            guard([&] { e.handler(args...); });
        }
    }
    void Invoke(Args... args) {
        Invoke([](auto&& call) { call(); }, args...);
    }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
    };
    bool Registered(ListenerId id) const {
        for (const auto& e : handlers_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> handlers_;
    ListenerId nextId_ = 1;
};

}  // namespace qm
