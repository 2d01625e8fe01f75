#pragma once
// A value over time from keys, straight lines between them, held flat before the first key
// and after the last.

#include <algorithm>
#include <vector>

namespace qm {

class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    // Adds a key, keeping the keys in time order (a key at an existing time replaces it).
    void AddKey(float time, float value) {
        auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                                   [](const Key& k, float t) { return k.time < t; });
        if (it != keys_.end() && it->time == time)
            it->value = value;
        else
            keys_.insert(it, {time, value});
    }
    float Evaluate(float time) const {
        if (keys_.empty()) return 0;
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Key& k) { return t < k.time; });
        auto lo = hi - 1;
        const float span = hi->time - lo->time;
        const float f = span > 0 ? (time - lo->time) / span : 1.0f;
        return lo->value + (hi->value - lo->value) * f;
    }
    float duration() const { return keys_.empty() ? 0 : keys_.back().time; }
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace qm
