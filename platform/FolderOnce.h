#pragma once
// A folder found the first time it is asked for, then kept. Finding the desktop's pictures or
// documents folder asks another program (xdg-user-dir), which a start should not wait for when
// nothing is saved there. Safe to ask from any thread.

#include <functional>
#include <mutex>
#include <string>

namespace qm {

class FolderOnce {
public:
    explicit FolderOnce(std::function<std::string()> find) : find_(std::move(find)) {}
    // Already known.
    static FolderOnce Known(std::string folder) {
        return FolderOnce([folder = std::move(folder)] { return folder; });
    }
    FolderOnce(const FolderOnce& other) : find_(other.find_) {}

    const std::string& get() const {
        std::call_once(found_, [this] { folder_ = find_(); });
        return folder_;
    }

private:
    std::function<std::string()> find_;
    mutable std::once_flag found_;
    mutable std::string folder_;
};

}  // namespace qm
