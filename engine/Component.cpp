/*
 * Passes a component's requests on to its engine: enabling and disabling to the engine itself,
 * routines and timers to its scheduler. The component goes along as owner, so StopAllRoutines and
 * the plain CancelInvoke reach only its own work. Apart from setEnabled, these calls need object_
 * to be set.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace qm {

Engine& Component::engine() const {
    return object_->engine();
}
const Time& Component::time() const {
    return object_->engine().time();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->MarkLayoutDirty();
    // Before awakening only the flag is stored. That test comes first, so a component with neither
    // object nor awakening returns before object_ is read.
    if (!awoken_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (enabled)
        engine().EnableComponent(*this);
    else
        engine().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The log reads better with the bare class name ("GameManager", not "qm::GameManager").
    if (name.find('<') == std::string::npos) {
        // Template names are kept whole, since the last "::" may lie inside an argument:
        // "qm::Pool<qm::Item>" would become "Item>".
        size_t colons = name.rfind("::");
        if (colons != std::string::npos) name.erase(0, colons + 2);
    }
    return name;
}

RoutineId Component::StartRoutine(Routine routine) {
    return engine().scheduler_.StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    engine().scheduler_.StopRoutine(id);
}
void Component::StopAllRoutines() {
    engine().scheduler_.StopRoutinesOf(*this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
    return engine().scheduler_.IsRoutineRunning(id);
}

TimerId Component::Invoke(std::function<void()> fn, double delaySeconds) {
    // The negative period marks a timer that does not repeat.
    return engine().scheduler_.AddTimer(this, std::move(fn), delaySeconds, -1.0);
}
TimerId Component::InvokeRepeating(std::function<void()> fn, double firstSeconds,
                                   double periodSeconds) {
    return engine().scheduler_.AddTimer(this, std::move(fn), firstSeconds, periodSeconds);
}
void Component::CancelInvoke() {
    engine().scheduler_.CancelTimersOf(*this);
}
void Component::CancelInvoke(TimerId id) {
    engine().scheduler_.CancelTimer(id);
}
bool Component::IsInvoking() const {
    return engine().scheduler_.HasTimers(*this);
}

}  // namespace qm
