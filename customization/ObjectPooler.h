#pragma once
// Reusable entries of the castle editor's item list: a pool of copies of one entry template
// under the list's content, made inactive when the pooler first becomes active and handed
// out again for each category.

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Templates.h"

namespace qm {

class ObjectPooler final : public Component {
public:
    // Scene settings.
    const Template* pooledObject = nullptr;  // one entry: a button with an image inside
    int pooledAmount = 50;
    bool willGrow = true;
    Handle<SceneObject> parent;      // the list's content object
    std::optional<Sprite> basicImg;  // the blank picture an entry starts with

    std::vector<Handle<SceneObject>> pooledObjects;

    void Awake() override;

    // Renames the content "PANEL" + the category, scrolls its scroll view to the top left and
    // puts every entry away.
    void setParentName(const std::string& newTheme);
    // The first entry put away, active again and showing the blank picture; a new one when
    // all are in use and the pool may grow; otherwise nullptr.
    SceneObject* getPooledObject(const std::string& newTheme);

private:
    void Llenar();
    SceneObject* Nuevo();
    bool lleno_ = false;
};

}  // namespace qm
