/*
 * Keeps templates in a list searched linearly by path. Each is held by its own pointer, so
 * references handed out survive the list growing.
 */
#include "engine/Templates.h"

#include <memory>

#include "engine/Text.h"

namespace qm {

const Template& TemplateRegistry::Register(std::string path,
                                           std::function<void(SceneObject&)> build) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    for (auto& t : templates_) {
        if (EqualsIgnoreCase(t->path, path)) {
            // Only the recipe changes; path and name keep their first spelling.
            t->build = std::move(build);
            return *t;
        }
    }
    templates_.push_back(std::make_unique<Template>(Template{path, name, std::move(build)}));
    return *templates_.back();
}

const Template* TemplateRegistry::Find(std::string_view path) const {
    for (auto& t : templates_)
        if (EqualsIgnoreCase(t->path, path)) return t.get();
    return nullptr;
}

std::vector<const Template*> TemplateRegistry::ListUnder(std::string_view folder) const {
    std::string prefix = ToLowerAscii(folder);
    // The slash keeps "Prefabs/Gato" from matching "Prefabs/Gatos/Gato_7". An empty folder lists
    // everything.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const Template*> out;
    for (auto& t : templates_)
        if (ToLowerAscii(t->path).starts_with(prefix)) out.push_back(t.get());
    return out;
}

}  // namespace qm
