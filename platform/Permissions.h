#pragma once
// Runtime permissions by their Android names ("android.permission.WRITE_EXTERNAL_STORAGE").
// The desktop grants every permission; the test double answers what the test set and
// records the requests.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace qm {

class RuntimePermissions : public EngineSystem {
public:
    static constexpr const char* kWriteExternalStorage =
        "android.permission.WRITE_EXTERNAL_STORAGE";

    static RuntimePermissions* Of(Engine& engine);
    static RuntimePermissions& Install(Engine& engine, std::unique_ptr<RuntimePermissions> p);

    virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
    // Asks the player; the answer shows in the next check.
    virtual void RequestUserPermission(const std::string& permission) = 0;
};

class DesktopPermissions : public RuntimePermissions {
public:
    bool HasUserAuthorizedPermission(const std::string&) override { return true; }
    void RequestUserPermission(const std::string&) override {}
};

class TestPermissions : public RuntimePermissions {
public:
    // `grantOnRequest`: whether a request grants the permission.
    explicit TestPermissions(bool grantOnRequest) : grantOnRequest_(grantOnRequest) {}
    bool HasUserAuthorizedPermission(const std::string& p) override { return granted.count(p); }
    void RequestUserPermission(const std::string& p) override {
        requests.push_back(p);
        if (grantOnRequest_) granted.insert(p);
    }
    std::set<std::string> granted;
    std::vector<std::string> requests;

private:
    bool grantOnRequest_;
};

}  // namespace qm
