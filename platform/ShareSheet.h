#pragma once
// The system share sheet: a request with a subject, a text, one file and a title, then
// shown. The desktop has no share sheet; it reveals the file with the desktop's opener
// (xdg-open), the path passed as one argument and no shell in between. The test double
// records what it was asked to show.

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace qm {

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string file;
    std::string title;
};

class ShareSheet : public EngineSystem {
public:
    static ShareSheet* Of(Engine& engine);
    static ShareSheet& Install(Engine& engine, std::unique_ptr<ShareSheet> sheet);
    virtual void Show(const ShareRequest& request) = 0;
};

class DesktopShareSheet : public ShareSheet {
public:
    // `opener`: the program that opens a file with the desktop's handler for it.
    explicit DesktopShareSheet(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    void Show(const ShareRequest& request) override;
    // The command line Show runs for `request`.
    std::vector<std::string> CommandFor(const ShareRequest& request) const;

private:
    std::string opener_;
};

// Headless runs: no person is there to see a window, so the request is only logged
// ("Share: FILE").
class LoggedShareSheet : public ShareSheet {
public:
    void Show(const ShareRequest& request) override;
};

class TestShareSheet : public ShareSheet {
public:
    void Show(const ShareRequest& request) override { shown.push_back(request); }
    std::vector<ShareRequest> shown;
};

}  // namespace qm
