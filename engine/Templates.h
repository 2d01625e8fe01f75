#pragma once
// Templates (prefabs): named recipes for object trees, registered under a resource path such
// as "Prefabs/Gatos/Gato_7". Paths match without regard to letter case; listings keep the
// order in which templates were registered.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class SceneObject;

struct Template {
    std::string path;  // as registered
    std::string name;  // last segment of the path: the name of its copies, plus "(Clone)"
    // Fills a fresh root object (already named) with components and children.
    std::function<void(SceneObject& root)> build;
};

class TemplateRegistry {
public:
    // Registers (or replaces) a template. Returns it.
    const Template& Register(std::string path, std::function<void(SceneObject&)> build);
    // The template at `path`, matched without regard to case; nullptr when there is none.
    const Template* Find(std::string_view path) const;
    // Every template directly or deeper under `folder`, in stored order.
    std::vector<const Template*> ListUnder(std::string_view folder) const;
    size_t size() const { return templates_.size(); }

private:
    std::vector<std::unique_ptr<Template>> templates_;
};

}  // namespace qm
