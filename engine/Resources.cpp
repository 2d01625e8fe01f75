#include "engine/Resources.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/DecodePool.h"
#include "engine/Log.h"
#include "engine/PixelCache.h"
#include "engine/PngFile.h"
#include "engine/Text.h"

namespace qm {

namespace fs = std::filesystem;

namespace {
std::string Key(std::string_view path) {
    std::string k = ToLowerAscii(path);
    for (char& c : k)
        if (c == '\\') c = '/';
    while (!k.empty() && k.front() == '/') k.erase(k.begin());
    return k;
}
int64_t ModifiedNs(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
std::string StripPng(std::string key) {
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) key.resize(key.size() - 4);
    return key;
}
}  // namespace

Resources::Resources(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

Resources::~Resources() {
    // Decodes under way hand their pixels to the writer: they end first.
    decodePool_.reset();
    if (pixelWriter_) pixelWriter_->Flush();
}

Resources* Resources::Of(Engine& engine) {
    return engine.GetSystem<Resources>();
}

void Resources::BuildIndex() const {
    indexed_ = true;
    index_.clear();
    std::error_code ec;
    if (assetsDir_.empty() || !fs::is_directory(assetsDir_, ec)) return;
    if (!IndexFromManifest()) WalkFolder();
    ReadPictureIndex();
}

void Resources::WalkFolder() const {
    index_.clear();
    std::error_code ec;
    // Every path the walk gives starts with the folder as written, so the relative part is
    // the rest of the string (fs::relative would resolve both paths on the disk, per file).
    for (auto it = fs::recursive_directory_iterator(assetsDir_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string full = it->path().string();
        index_.emplace(Key(std::string_view(full).substr(assetsDir_.size())), std::move(full));
    }
}

bool Resources::IndexFromManifest() const {
    // The asset generator's "manifest.txt" lists every file of its folders, one "path bytes"
    // line each, and is written after the last of them. A file or folder added, removed or
    // renamed changes the time of the folder that holds it, so while every folder the list
    // names is older than the list, holds no folder it does not name, and the assets folder
    // holds no other folder, the list gives the walk's files: the index costs one read and a
    // look at each folder instead of reading every folder. The assets folder itself is always
    // read, since other build steps put files there (and writing the picture index after the
    // list changes its time). Anything else walks the folder.
    std::error_code ec;
    std::vector<std::string> rootFolders;
    for (auto it = fs::directory_iterator(assetsDir_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            std::string full = it->path().string();
            index_.emplace(Key(std::string_view(full).substr(assetsDir_.size())), std::move(full));
        } else if (it->is_directory(ec) && !it->is_symlink(ec)) {
            rootFolders.push_back(it->path().filename().string());
        }
    }
    if (ec) return false;
    const auto manifest = index_.find("manifest.txt");
    if (manifest == index_.end()) return false;
    struct stat listSt {};
    if (::stat(manifest->second.c_str(), &listSt) != 0) return false;
    const int64_t listedNs = ModifiedNs(listSt);
    std::ifstream in(manifest->second, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const std::string base = assetsDir_.back() == '/' ? assetsDir_ : assetsDir_ + "/";
    std::unordered_map<std::string_view, int> folders;  // folder -> folders listed in it
    std::vector<std::pair<std::string, std::string>> files;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t space = line.rfind(' ');
        const size_t slash = line.find('/');
        // A line without its size, or a file of the assets folder itself (read above), makes
        // the list one this reader does not know.
        if (space == std::string_view::npos || slash == 0 || slash >= space) return false;
        const std::string_view rel = line.substr(0, space);
        for (size_t at = rel.find('/'); at != std::string_view::npos; at = rel.find('/', at + 1)) {
            if (!folders.emplace(rel.substr(0, at), 0).second) continue;
            if (const size_t up = rel.rfind('/', at - 1); up != std::string_view::npos)
                ++folders[rel.substr(0, up)];
        }
        files.emplace_back(Key(rel), base + std::string(rel));
    }
    // Every folder of the assets folder must be listed (a listed one that is gone fails below).
    for (const std::string& f : rootFolders)
        if (!folders.count(f)) return false;
    for (const auto& [folder, inside] : folders) {
        struct stat st {};
        // A folder's link count is 2 and one for each folder in it: one not listed is seen.
        if (::lstat((base + std::string(folder)).c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            ModifiedNs(st) >= listedNs || st.st_nlink != static_cast<nlink_t>(2 + inside))
            return false;
    }
    index_.reserve(index_.size() + files.size());
    for (auto& [key, full] : files) index_.emplace(std::move(key), std::move(full));
    return true;
}

void Resources::ReadPictureIndex() const {
    // "pictures.txt", written by the asset generator after every picture: one "path width
    // height bytes" line each. A line it cannot read only costs that picture a header read.
    pictures_.clear();
    picturesTimeNs_ = 0;
    const auto file = index_.find("pictures.txt");
    if (file == index_.end()) return;
    struct stat st {};
    if (::stat(file->second.c_str(), &st) != 0) return;
    picturesTimeNs_ = ModifiedNs(st);
    std::ifstream in(file->second);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // From the end: the three numbers, then the path (which may hold spaces).
        long long numbers[3];
        size_t end = line.size();
        bool ok = true;
        for (int i = 2; i >= 0 && ok; --i) {
            const size_t space = line.rfind(' ', end - 1);
            if (space == std::string::npos || space + 1 >= end) {
                ok = false;
                break;
            }
            char* stop = nullptr;
            const std::string word = line.substr(space + 1, end - space - 1);
            numbers[i] = std::strtoll(word.c_str(), &stop, 10);
            ok = stop && *stop == '\0' && numbers[i] > 0;
            end = space;
        }
        if (!ok || end == 0 || numbers[0] > 16384 || numbers[1] > 16384) continue;
        pictures_[Key(std::string_view(line).substr(0, end))] = {
            static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), numbers[2]};
    }
}

bool Resources::IndexedSize(const std::string& key, const std::string& file, int& w, int& h) const {
    const auto it = pictures_.find(key);
    if (it == pictures_.end()) return false;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || st.st_size != it->second.bytes ||
        ModifiedNs(st) > picturesTimeNs_)
        return false;
    w = it->second.w;
    h = it->second.h;
    return true;
}

void Resources::Rescan() {
    indexed_ = false;
}

std::optional<std::string> Resources::Find(std::string_view relativePath) const {
    if (!indexed_) BuildIndex();
    // Only indexed files are found, so a path cannot lead outside the assets folder.
    auto it = index_.find(Key(relativePath));
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<Bitmap> Resources::LoadBitmap(const std::string& key) {
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;
    auto file = Find(key + ".png");
    if (!file) return nullptr;
    std::shared_ptr<Bitmap> bmp;
    int w = 0, h = 0;
    if (IndexedSize(key + ".png", *file, w, h) || PngFile::ReadSize(*file, w, h)) {
        // Decoded when first drawn: most starts draw a small part of what the scene names.
        // One cache file per picture, named by its key ('/' cannot be part of a file name).
        KeptPixels kept;
        std::string entry;
        if (!pixelCacheDir_.empty()) {
            kept.entryStem = key;
            for (char& c : kept.entryStem)
                if (c == '/') c = '+';
            kept.entryStem = pixelCacheDir_ + "/" + kept.entryStem;
            kept.source = *file;
            entry = kept.entryStem + ".argb";
            if (!pixelWriter_) pixelWriter_ = std::make_shared<PixelCacheWriter>();
            if (!decodePool_) decodePool_ = std::make_shared<DecodePool>(DecodePool::ThreadsHere());
        }
        bmp = Bitmap::Deferred(
            w, h,
            [path = *file, entry = std::move(entry), writer = pixelWriter_, w, h] {
                if (!entry.empty())
                    if (auto kept = Bitmap::Own(PixelCache::Read(entry, path, w, h))) return kept;
                std::string error;
                auto s = Bitmap::Own(PngFile::Decode(path, error));
                if (!s)
                    Log::Error("Resources: cannot read " + path + ": " + error);
                else if (!entry.empty())
                    writer->Write(entry, path, std::shared_ptr<const SDL_Surface>(s));  // shared
                return s;
            },
            std::move(kept), decodePool_);
    } else {
        Log::Error("Resources: cannot read " + *file + ": not a PNG picture it can take");
        return nullptr;
    }
    bitmaps_[key] = bmp;
    return bmp;
}

void Resources::DecodeEarlyIfLarge(Bitmap& bitmap) {
    // A large picture a sprite is handed out of, with nothing kept of it yet (a window's first
    // run), is decoded now on a thread beside the scene's building: its PNG takes tens of
    // milliseconds that the first frame would otherwise wait for.
    constexpr int64_t kLargePixels = int64_t{1} << 20;
    if (int64_t{bitmap.width()} * bitmap.height() >= kLargePixels)
        bitmap.StartDecodingIfNotKept();
}

const std::vector<Resources::SheetEntry>* Resources::LoadSheet(const std::string& key) {
    if (auto it = sheets_.find(key); it != sheets_.end()) return &it->second;
    auto file = Find(key + ".sheet");
    if (!file) return nullptr;
    std::ifstream in(*file);
    std::vector<SheetEntry> entries;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::istringstream words{std::string(t)};
        SheetEntry e{};
        e.pivot = {0.5f, 0.5f};
        if (!(words >> e.name >> e.x >> e.y >> e.w >> e.h) || e.w <= 0 || e.h <= 0) {
            Log::Warning("Resources: " + *file + " line " + std::to_string(number) +
                         ": expected \"name x y w h [px py]\"");
            continue;
        }
        float px, py;
        if (words >> px >> py) e.pivot = {px, py};
        entries.push_back(std::move(e));
    }
    return &(sheets_[key] = std::move(entries));
}

Sprite Resources::Make(const std::string& sheet, const std::shared_ptr<Bitmap>& bmp,
                       const SheetEntry& e) {
    Sprite s;
    s.name = e.name;
    // A sheet may come with each sprite alone in "<sheet>_cells/<name>.png" (the same pixels
    // as its rectangle): drawing one then decodes that one, not the whole sheet.
    if (auto cell = LoadBitmap(sheet + "_cells/" + ToLowerAscii(e.name));
        cell && cell->width() == e.w && cell->height() == e.h) {
        DecodeEarlyIfLarge(*cell);
        s.bitmap = cell;
        s.width = e.w;
        s.height = e.h;
        s.pivot = e.pivot;
        return s;
    }
    DecodeEarlyIfLarge(*bmp);
    s.bitmap = bmp;
    s.x = e.x;
    s.y = e.y;
    s.width = std::min(e.w, bmp->width() - e.x);
    s.height = std::min(e.h, bmp->height() - e.y);
    s.pivot = e.pivot;
    return s;
}

std::optional<Sprite> Resources::LoadSprite(std::string_view path) {
    const std::string key = StripPng(Key(path));
    if (auto it = added_.find(key); it != added_.end()) return it->second;
    if (auto bmp = LoadBitmap(key)) {
        DecodeEarlyIfLarge(*bmp);
        Sprite s;
        s.name = std::string(path.substr(path.find_last_of('/') + 1));
        s.bitmap = bmp;
        s.width = bmp->width();
        s.height = bmp->height();
        return s;
    }
    // "<sheet>/<name>": one sprite of a sheet.
    if (size_t slash = key.find_last_of('/'); slash != std::string::npos) {
        const std::string sheet = key.substr(0, slash), name = key.substr(slash + 1);
        if (const auto* entries = LoadSheet(sheet)) {
            auto bmp = LoadBitmap(sheet);
            for (const auto& e : *entries)
                if (bmp && ToLowerAscii(e.name) == name) return Make(sheet, bmp, e);
        }
    }
    if (!warned_[key]) {
        warned_[key] = true;
        Log::Warning("Resources: no sprite at " + std::string(path));
    }
    return std::nullopt;
}

std::vector<Sprite> Resources::LoadAll(std::string_view path) {
    const std::string key = StripPng(Key(path));
    std::vector<Sprite> out;
    auto bmp = LoadBitmap(key);
    if (!bmp) {
        if (auto s = LoadSprite(path)) out.push_back(*s);
        return out;
    }
    if (const auto* entries = LoadSheet(key)) {
        for (const auto& e : *entries) out.push_back(Make(key, bmp, e));
        return out;
    }
    if (auto s = LoadSprite(path)) out.push_back(*s);
    return out;
}

std::optional<Sprite> Resources::LoadSheetSprite(std::string_view path, int index) {
    if (index < 0) return std::nullopt;
    const std::string key = StripPng(Key(path));
    if (auto bmp = LoadBitmap(key))
        if (const auto* entries = LoadSheet(key)) {
            if (index >= static_cast<int>(entries->size())) return std::nullopt;
            return Make(key, bmp, (*entries)[static_cast<size_t>(index)]);
        }
    // A plain picture, or a sprite named by "<sheet>/<name>", is a list of one.
    auto alone = LoadSprite(path);
    if (index != 0) return std::nullopt;
    return alone;
}

void Resources::AddSprite(std::string_view path, Sprite sprite) {
    added_[StripPng(Key(path))] = std::move(sprite);
}

int Resources::ReleaseUnused() {
    int released = 0;
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
        if (it->second.use_count() == 1) {
            sheets_.erase(it->first);
            it = bitmaps_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace qm
