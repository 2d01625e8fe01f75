/*
 * Plays animation clips as the states of a single-layer state machine. Enter switches state and
 * runs the exit and enter callbacks, Advance moves time on and follows next states, and ApplyPose
 * writes the clip's values onto the object. time_ counts real seconds in the state, and is scaled
 * by speed only when a pose is read. Alpha is not written to the object: each animator keeps its
 * own, and AlphaOf multiplies them up the tree. States must be added before the transitions, next
 * links and behaviours that name them.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/AnimatorSystem.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {
// Bounds the chain of zero-length states one Advance may run through.
constexpr int kMaxStatesPerAdvance = 8;
}  // namespace

Animator::~Animator() {
    // Objects go before the engine's systems, so the system that counted it is still there.
    if (countedIn_) --countedIn_->faded_;
}

int Animator::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Adding a name again replaces its clip and speed but keeps its index, and with it the
// transitions, next link and behaviours already attached. The first state added becomes the
// default until SetDefaultState picks another.
Animator& Animator::AddState(std::string name, AnimationClip clip, float speed) {
    int index = Find(name);
    if (index < 0) {
        states_.push_back({});
        index = static_cast<int>(states_.size()) - 1;
        states_[index].name = std::move(name);
    }
    states_[index].clip = std::move(clip);
    states_[index].speed = speed;
    if (default_ < 0) default_ = index;
    // Added to an animator that is already running with nothing to play: start it now.
    if (current_ < 0 && registered_) Enter(default_, 0);
    return *this;
}

Animator& Animator::SetDefaultState(std::string_view name) {
    if (int i = Find(name); i >= 0)
        default_ = i;
    else
        LogMisuse("SetDefaultState of the unknown state '" + std::string(name) + "'",
                  "add the state first");
    return *this;
}

Animator& Animator::AddTransition(std::string_view from, std::string trigger, std::string_view to) {
    const int f = Find(from), t = Find(to);
    if (f < 0 || t < 0) {
        LogMisuse("AddTransition between unknown states '" + std::string(from) + "' and '" +
                      std::string(to) + "'",
                  "add both states first");
        return *this;
    }
    transitions_.push_back({f, std::move(trigger), t});
    return *this;
}

Animator& Animator::AddAnyStateTransition(std::string trigger, std::string_view to) {
    const int t = Find(to);
    if (t < 0) {
        LogMisuse("AddAnyStateTransition to the unknown state '" + std::string(to) + "'",
                  "add the state first");
        return *this;
    }
    // A from of -1 marks the transition as open to any state; SetTrigger looks for that value in
    // its second pass.
    transitions_.push_back({-1, std::move(trigger), t});
    return *this;
}

Animator& Animator::SetNextState(std::string_view from, std::string_view to) {
    const int f = Find(from), t = Find(to);
    if (f < 0 || t < 0) {
        LogMisuse("SetNextState between unknown states", "add both states first");
        return *this;
    }
    // Followed by Advance when a clip that does not loop reaches its end. A state has one next, so
    // a later call replaces it.
    states_[f].next = t;
    return *this;
}

Animator& Animator::AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> b) {
    const int s = Find(state);
    if (s < 0) {
        LogMisuse("AddBehaviour on the unknown state '" + std::string(state) + "'",
                  "add the state first");
        return *this;
    }
    states_[s].behaviours.push_back(std::move(b));
    return *this;
}

// Looks at all transitions whatever the current state, so true does not mean that SetTrigger would
// act right now.
bool Animator::HasTrigger(std::string_view trigger) const {
    for (const auto& t : transitions_)
        if (t.trigger == trigger) return true;
    return false;
}

// A trigger acts at once or is lost; it is not kept for a later state. Among matches in the same
// pass, the transition added first wins.
void Animator::SetTrigger(std::string_view trigger) {
    if (!registered_ || current_ < 0) return;
    // A transition out of the current state first, then one from any state.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : transitions_)
            if (t.trigger == trigger && t.from == (pass == 0 ? current_ : -1)) {
                // The callbacks run by Enter may add transitions or destroy this animator, so the
                // loop must not go on after it.
                Enter(t.to, 0);
                return;
            }
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        LogMisuse("Animator::Play on layer " + std::to_string(layer),
                  "animators have layer 0 only");
        return false;
    }
    const int s = Find(state);
    if (s < 0 || !registered_) return false;
    // The start is a share of the length after speed: 0.5 into a clip of 0.3 s at speed 2, which
    // lasts 0.15 s, starts at 0.075 s. Negative values start at 0.
    Enter(s, std::max(0.0f, normalizedTime) * LengthOf(states_[s]));
    return true;
}

const std::string& Animator::currentState() const {
    static const std::string kNone;
    return current_ >= 0 ? states_[current_].name : kNone;
}

float Animator::LengthOf(const State& s) const {
    // The sign of the speed is dropped. A 1 s clip at speed 2 lasts 0.5 s, while a rate of 0 gives
    // the plain clip length instead of a division by zero.
    const float rate = std::fabs(s.speed * speed_);
    return rate > 0 ? s.clip.length() / rate : s.clip.length();
}

float Animator::StateLength(std::string_view name) const {
    const int s = Find(name);
    return s < 0 ? -1.0f : LengthOf(states_[s]);
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const State& s = states_[state];
    info.name = s.name;
    info.length = LengthOf(s);
    info.time = time;
    // Not wrapped for loops: 0.75 s into a 0.3 s loop gives 2.5, two full rounds and a half. A
    // state of no length counts as finished.
    info.normalizedTime = info.length > 0 ? time / info.length : 1.0f;
    info.loop = s.clip.loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return InfoOf(current_, time_);
}

void Animator::Enter(int state, float time) {
    // Callbacks may destroy this animator, so the handle is tested after them before a member is
    // touched again.
    Handle<Component> self(this);
    if (current_ >= 0) {
        const AnimatorStateInfo old = InfoOf(current_, time_);
        for (auto& b : states_[current_].behaviours)
            engine().GuardCall(this, "OnStateExit", [&] { b->OnStateExit(*this, old); });
        if (!self) return;
    }
    current_ = state;
    time_ = time;
    // Taken before ApplyPose, which adds the clip's offsets to it; taken afterwards, the first
    // offset would be counted twice. The enter callbacks then find the object already in its first
    // pose.
    entryPosition_ = object().localPosition();
    ApplyPose();
    const AnimatorStateInfo info = InfoOf(current_, time_);
    for (auto& b : states_[state].behaviours) {
        engine().GuardCall(this, "OnStateEnter", [&] { b->OnStateEnter(*this, info); });
        // The callback may have entered another state, which has already made its own
        // announcements. Going on would announce a state that is no longer playing.
        if (!self || current_ != state) return;
    }
    for (auto& hook : enterHooks_) {
        engine().GuardCall(this, "OnStateEnter", [&] { hook(*this, info); });
        if (!self || current_ != state) return;
    }
}

void Animator::Advance(float seconds) {
    if (current_ < 0) return;
    time_ += seconds;
    for (int i = 0; i < kMaxStatesPerAdvance; ++i) {
        const State& s = states_[current_];
        const float length = LengthOf(s);
        // A looping state, or one without a next, is not left here; its time keeps growing, and
        // ApplyPose wraps it or holds the last pose.
        if (s.clip.loop() || s.next < 0 || time_ < length) break;
        // The overshoot is carried over so that chained states keep time: 0.5 s into a state of
        // 0.3 s starts the next one at 0.2 s.
        const float left = time_ - length;
        // Cut back to the exact end, so OnStateExit is told a normalized time of 1 and not the
        // overshoot.
        time_ = length;
        ApplyPose();  // the finished state ends on its last pose
        Enter(s.next, left);
        if (current_ < 0) return;
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    if (current_ < 0) return;
    const State& s = states_[current_];
    const AnimationClip& clip = s.clip;
    const float rate = std::fabs(s.speed * speed_);
    // At speed 2, 0.1 s in the state is 0.2 s in the clip.
    float t = time_ * (rate > 0 ? rate : 1.0f);  // back in clip seconds
    const float length = clip.length();
    // In a loop of 0.3 s, 0.7 becomes 0.1. A loop of no length takes the other branch, since fmod
    // by 0 gives NaN.
    if (clip.loop() && length > 0)
        t = std::fmod(t, length);
    else
        t = std::min(t, length);

    // Returns false and leaves out alone when the clip has no curve for the property, so whatever
    // other code set there survives.
    auto value = [&](AnimatedProperty p, float& out) {
        if (const AnimationCurve* c = clip.curve(p)) {
            out = c->Evaluate(t);
            return true;
        }
        return false;
    };
    SceneObject& o = object();
    float v = 0;
    Vec3 scale = o.localScale();
    bool scaled = false;
    if (value(AnimatedProperty::ScaleX, v)) scale.x = v, scaled = true;
    if (value(AnimatedProperty::ScaleY, v)) scale.y = v, scaled = true;
    if (scaled) o.setLocalScale(scale);
    if (value(AnimatedProperty::Rotation, v)) o.setLocalRotation(v);
    if (value(AnimatedProperty::Alpha, v)) SetAlpha(v);
    // Offsets are added to the entry position and not to the current one, which already holds the
    // last frame's offset. Entered at x = 100 with an offset of 20, the object stays at 120
    // instead of creeping on every frame.
    Vec3 pos = entryPosition_;
    bool moved = false;
    if (value(AnimatedProperty::OffsetX, v)) pos.x += v, moved = true;
    if (value(AnimatedProperty::OffsetY, v)) pos.y += v, moved = true;
    if (moved) o.setLocalPosition(pos);
}

void Animator::SetAlpha(float alpha) {
    alpha_ = alpha;
    const bool faded = alpha != 1;
    // The system counts animators whose alpha is not 1, so the count changes only on crossing that
    // line: 1 to 0.5 adds one, 0.5 to 0.2 changes nothing, back to 1 takes one off. countedIn_
    // remembers which system holds the count.
    if (faded == (countedIn_ != nullptr)) return;
    if (countedIn_) {
        --countedIn_->faded_;
        countedIn_ = nullptr;
    } else if ((countedIn_ = AnimatorSystem::Of(engine()))) {
        ++countedIn_->faded_;
    }
}

float Animator::AlphaOf(const SceneObject& object) {
    // With no faded animator anywhere the product must be 1, which saves the walk through the
    // ancestors and their components.
    if (const AnimatorSystem* system = AnimatorSystem::Of(object.engine());
        system && system->fadedCount() == 0)
        return 1;
    float a = 1;
    // Alphas multiply from the object up to the root: 0.5 on the object beneath a parent at 0.5
    // gives 0.25.
    for (const SceneObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* animator = Component::As<Animator>(c.get()); animator && !c->destroyed())
                a *= animator->alpha_;
    return a;
}

void Animator::OnEnable() {
    AnimatorSystem* system = AnimatorSystem::Of(engine());
    if (!system) {
        LogMisuse(
            "an Animator on '" + object().path() + "' without an animator system",
            "install the simulation systems (SimulationSystems::Install) when making the engine");
        return;
    }
    system->Add(*this);
    // Set before Enter, whose callbacks may already call Play or SetTrigger; both are ignored
    // while this is false.
    registered_ = true;
    // Every activation starts over from the default state.
    current_ = -1;
    // An animator switched off halfway through a fade still holds that alpha, and a default clip
    // without an alpha curve would never reset it. As current_ is -1, Enter sends no OnStateExit
    // for the state that was playing then.
    SetAlpha(1);
    if (default_ >= 0) Enter(default_, 0);
}

// The state and alpha stay as they are until the next OnEnable; in the meantime triggers and Play
// do nothing.
void Animator::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (AnimatorSystem* system = AnimatorSystem::Of(engine())) system->Remove(*this);
}

}  // namespace qm
