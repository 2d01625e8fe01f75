#pragma once
// Scene singletons: a manager component stores itself as the one instance when it awakes; a
// second copy destroys its own object. The instance reads as nullptr once its object is gone.
//
//   class GameManager : public Component, public SceneSingleton<GameManager> {
//       void Awake() override {
//           if (!ClaimInstance()) return;
//           ...
//       }
//   };

#include "engine/Engine.h"
#include "engine/Handle.h"

namespace qm {

template <class T>
class SceneSingleton {
public:
    static T* Instance() { return instance_.get(); }

protected:
    // Makes this the instance. Returns false when another live instance exists, after
    // destroying this copy's object.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        T* current = instance_.get();
        if (current && current != self && !current->destroyed()) {
            self->engine().Destroy(&self->object());
            return false;
        }
        instance_ = self;
        return true;
    }

private:
    static inline Handle<T> instance_;
};

}  // namespace qm
