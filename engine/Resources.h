#pragma once
// Packaged resources by path under the assets folder, matched without regard to letter case:
// sprites from PNG files and sprite sheets. A sheet is "<path>.png" with "<path>.sheet" next to
// it, a text file with one sprite a line in stored order:
//
//   # name  x  y  w  h  [pivot-x pivot-y]      (pixels from the picture's top left; pivot 0..1)
//   gato_0  0  0  128 128
//   gato_1  128 0 128 128 0.5 0
//
// Paths are written without the extension ("Sprites/Gatos"). A sprite of a sheet is also
// found as "<sheet path>/<sprite name>". Loaded pictures stay cached until ReleaseUnused finds
// nothing else holding them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace qm {

class PixelCacheWriter;

class Resources final : public EngineSystem {
public:
    explicit Resources(std::string assetsDir);
    ~Resources() override;  // once the kept pixels handed over are written
    // The resources of `engine` (nullptr when the presentation is not installed).
    static Resources* Of(Engine& engine);

    // The real path of a file under the assets folder, matched without regard to case.
    std::optional<std::string> Find(std::string_view relativePath) const;
    // Forgets the file index so that files added since are found.
    void Rescan();

    // A whole picture, or one sprite of a sheet; nothing (with a warning) when missing.
    std::optional<Sprite> LoadSprite(std::string_view path);
    // The sprites of a sheet in stored order; a plain picture gives itself; missing: empty.
    std::vector<Sprite> LoadAll(std::string_view path);
    // LoadAll(path)[index] without making the sheet's other sprites (a scene asks for each of a
    // sheet's sprites in turn); nothing when `index` is out of range.
    std::optional<Sprite> LoadSheetSprite(std::string_view path, int index);
    // Registers a sprite made in code under a path (generated art, tests).
    void AddSprite(std::string_view path, Sprite sprite);

    // Keeps decoded pictures in `dir` (in the data folder) and reads them back from there
    // when the packaged file has not changed since; empty: every picture is decoded.
    void SetPixelCacheDir(std::string dir) { pixelCacheDir_ = std::move(dir); }

    // Drops cached pictures nothing else uses. Returns how many were dropped.
    int ReleaseUnused();
    size_t cachedCount() const { return bitmaps_.size(); }

private:
    struct SheetEntry {
        std::string name;
        int x, y, w, h;
        Vec2 pivot;
    };
    void BuildIndex() const;
    void ReadPictureIndex() const;
    // A packaged picture's size from the picture index, when the index holds it and the file
    // is the one it describes (its byte size, and not newer than the index).
    bool IndexedSize(const std::string& key, const std::string& file, int& w, int& h) const;
    std::shared_ptr<Bitmap> LoadBitmap(const std::string& key);
    const std::vector<SheetEntry>* LoadSheet(const std::string& key);
    Sprite Make(const std::string& sheet, const std::shared_ptr<Bitmap>& bmp, const SheetEntry& e);
    void DecodeEarlyIfLarge(Bitmap& bitmap);

    std::string assetsDir_;
    std::string pixelCacheDir_;
    // Shared with the decoders, which may outlive these resources.
    std::shared_ptr<PixelCacheWriter> pixelWriter_;
    mutable bool indexed_ = false;
    mutable std::unordered_map<std::string, std::string> index_;  // lower-case path -> file
    struct PictureSize {
        int w, h;
        int64_t bytes;
    };
    mutable std::unordered_map<std::string, PictureSize> pictures_;  // lower-case path
    mutable int64_t picturesTimeNs_ = 0;                      // when the picture index was written
    std::map<std::string, std::shared_ptr<Bitmap>> bitmaps_;  // by lower-case path
    std::map<std::string, std::vector<SheetEntry>> sheets_;
    std::map<std::string, Sprite> added_;
    std::map<std::string, bool> warned_;
};

}  // namespace qm
