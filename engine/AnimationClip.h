#pragma once
// A small animation defined in code: curves for scale, alpha, rotation and position over a
// length, played once or looping. Scale, rotation and alpha are absolute values; position is
// an offset from where the object was when its state was entered, so one clip serves objects
// anywhere on screen.
//
//   AnimationClip("isClose", 0.3f).Scale(0, 1).Scale(0.3f, 0).Alpha(0, 1).Alpha(0.3f, 0)

#include <algorithm>
#include <array>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"

namespace qm {

enum class AnimatedProperty { ScaleX, ScaleY, Alpha, Rotation, OffsetX, OffsetY, Count };

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, float length = 0, bool loop = false)
        : name_(std::move(name)), length_(length), loop_(loop) {}

    const std::string& name() const { return name_; }
    // The explicit length, or the last key's time when that is later.
    float length() const {
        float l = length_;
        for (const auto& c : curves_) l = std::max(l, c.duration());
        return l;
    }
    bool loop() const { return loop_; }
    AnimationClip& setLoop(bool loop) {
        loop_ = loop;
        return *this;
    }

    AnimationClip& Key(AnimatedProperty property, float time, float value) {
        curves_[static_cast<int>(property)].AddKey(time, value);
        return *this;
    }
    AnimationClip& Scale(float time, float uniform) { return Scale(time, {uniform, uniform}); }
    AnimationClip& Scale(float time, Vec2 scale) {
        Key(AnimatedProperty::ScaleX, time, scale.x);
        return Key(AnimatedProperty::ScaleY, time, scale.y);
    }
    AnimationClip& Alpha(float time, float alpha) {
        return Key(AnimatedProperty::Alpha, time, alpha);
    }
    AnimationClip& Rotation(float time, float degrees) {
        return Key(AnimatedProperty::Rotation, time, degrees);
    }
    AnimationClip& Offset(float time, Vec2 offset) {
        Key(AnimatedProperty::OffsetX, time, offset.x);
        return Key(AnimatedProperty::OffsetY, time, offset.y);
    }

    // The curve of a property, or nullptr when the clip leaves it alone.
    const AnimationCurve* curve(AnimatedProperty property) const {
        const auto& c = curves_[static_cast<int>(property)];
        return c.empty() ? nullptr : &c;
    }

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::array<AnimationCurve, static_cast<int>(AnimatedProperty::Count)> curves_;
};

}  // namespace qm
