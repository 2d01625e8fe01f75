#pragma once
// The device gallery: a write permission to check and request, and image bytes saved into a
// named album under a file name. On the desktop the gallery is the user's pictures folder and
// an album is a folder inside it; the desktop grants the permission. The pictures folder is
// the one given (the --pictures-dir option; tests give a temporary folder), else
// $QM_PICTURES_DIR, else `xdg-user-dir PICTURES`, else ~/Pictures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/FolderOnce.h"

namespace qm {

// The pictures folder as described above (`given` first when it is not empty).
std::string ResolvePicturesFolder(const std::string& given);

class Gallery : public EngineSystem {
public:
    static Gallery* Of(Engine& engine);
    static Gallery& Install(Engine& engine, std::unique_ptr<Gallery> gallery);

    virtual bool CheckWritePermission() = 0;
    // Asks for the permission; the answer shows in the next check.
    virtual void RequestWritePermission() = 0;
    // Saves `bytes` as album/fileName; false when it could not (the caller may ignore it).
    virtual bool SaveImageToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                                    const std::string& fileName) = 0;
    // Where the gallery keeps its files.
    virtual std::string folder() const = 0;
};

// The desktop gallery: files in `picturesFolder`/album, written whole and then renamed into
// place, so a half-written picture never shows there.
class DesktopGallery : public Gallery {
public:
    explicit DesktopGallery(std::string picturesFolder)
        : folder_(std::make_shared<FolderOnce>(FolderOnce::Known(std::move(picturesFolder)))) {}
    // The folder found when a picture is first saved.
    explicit DesktopGallery(std::shared_ptr<const FolderOnce> picturesFolder)
        : folder_(std::move(picturesFolder)) {}
    bool CheckWritePermission() override { return granted_; }
    void RequestWritePermission() override { granted_ = true; }
    bool SaveImageToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                            const std::string& fileName) override;
    std::string folder() const override { return folder_->get(); }

protected:
    bool granted_ = true;

private:
    std::shared_ptr<const FolderOnce> folder_;
};

// For tests: a desktop gallery in a given folder whose permission the test sets; a refused
// one stays refused when requested and saves nothing.
class TestGallery : public DesktopGallery {
public:
    TestGallery(std::string folder, bool grant) : DesktopGallery(std::move(folder)) {
        granted_ = grant;
        grantOnRequest_ = grant;
    }
    void RequestWritePermission() override {
        ++requests;
        granted_ = grantOnRequest_;
    }
    bool SaveImageToGallery(const std::vector<uint8_t>& bytes, const std::string& album,
                            const std::string& fileName) override {
        if (!granted_) return false;
        return DesktopGallery::SaveImageToGallery(bytes, album, fileName);
    }
    int requests = 0;

private:
    bool grantOnRequest_;
};

}  // namespace qm
