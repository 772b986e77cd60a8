// Atlas tables and shared pages.
#include "graphics/TextureAtlas.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/InputStream.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "graphics/OpdImage.h"
#include "graphics/OpenOpd.h"
#include "graphics/TextureGL.h"

namespace {

constexpr const char* kTag = "atlas";
constexpr int kMaxSide = 8192;
// Rows of a page decoded at a time when one picture is cut from it.
constexpr int kPictureBandRows = 32;

struct Table {
    std::map<std::string, AtlasRegion> regions;
    std::map<std::string, FileSeal> seals;
};

// Tables by file layer and full path of the table; a root without a table (or with a refused
// one) maps to an empty table, so it is not read again.
std::unordered_map<std::string, Table>& tables() {
    static std::unordered_map<std::string, Table> t;
    return t;
}

// Pages by resource path, alive while some view holds them.
std::unordered_map<std::string, std::weak_ptr<TextureGL>>& pages() {
    static std::unordered_map<std::string, std::weak_ptr<TextureGL>> p;
    return p;
}

// The table looked up last: most look-ups ask for the same table through the same file layer.
struct LastTable {
    const engine::Files* files = nullptr;
    std::string full;  // the table's full path
    const Table* table = nullptr;
};
LastTable& lastTable() {
    static LastTable last;
    return last;
}

const Table& tableOf(const std::string& root) {
    // Tables are kept per file layer and full path, so a test or tool that installs another
    // tree does not see the table of the last one.
    const std::string indexPath = root + TextureAtlas::kIndexName;
    const std::string full = engine::files().fullPath(indexPath);
    LastTable& last = lastTable();
    if (last.table != nullptr && last.files == &engine::files() && last.full == full)
        return *last.table;
    const std::string key =
        std::to_string(reinterpret_cast<std::uintptr_t>(&engine::files())) + " " + full;
    auto found = tables().find(key);
    if (found != tables().end()) {
        last = {&engine::files(), full, &found->second};
        return found->second;
    }
    Table& table = tables()[key];
    last = {&engine::files(), full, &table};
    auto bytes = engine::files().readFile(full);
    if (!bytes)
        return table;  // no atlases under this root
    std::string error;
    if (!TextureAtlas::parseIndex(*bytes, root, table.regions, &table.seals, error)) {
        engine::logFormat(kTag, "%s: refused: %s", indexPath.c_str(), error.c_str());
        table.regions.clear();
        table.seals.clear();
    }
    return table;
}

}  // namespace

bool TextureAtlas::parseIndex(const std::vector<uint8_t>& bytes, const std::string& root,
                              std::map<std::string, AtlasRegion>& regions, std::string& error) {
    return parseIndex(bytes, root, regions, nullptr, error);
}

bool TextureAtlas::parseIndex(const std::vector<uint8_t>& bytes, const std::string& root,
                              std::map<std::string, AtlasRegion>& regions,
                              std::map<std::string, FileSeal>* seals, std::string& error) {
    InputStream in;
    in.open(bytes);
    const int mark = in.readInt();
    if (in.failed() || (mark != kMark && mark != kMarkUnsealed)) {
        error = "not an atlas table (the mark is wrong)";
        return false;
    }
    struct Page {
        std::string path;
        int width, height;
    };
    std::vector<Page> pageList;
    const int pageCount = in.readInt();
    if (in.failed() || pageCount < 0 || pageCount > in.remaining() / 10) {
        error = "the page count is damaged";
        return false;
    }
    for (int i = 0; i < pageCount; ++i) {
        Page p{in.readUTF(), in.readInt(), in.readInt()};
        if (in.failed()) {
            error = "page " + std::to_string(i) + " is cut short";
            return false;
        }
        if (!engine::isPlainResourcePath(p.path) || p.width < 1 || p.height < 1 ||
            p.width > kMaxSide || p.height > kMaxSide) {
            error = "page " + std::to_string(i) + " (\"" + p.path + "\") has a bad path or size";
            return false;
        }
        pageList.push_back(p);
    }
    std::unordered_set<std::string_view> pagePaths;
    for (const Page& p : pageList) pagePaths.insert(p.path);
    const int count = in.readInt();
    if (in.failed() || count < 0 || count > in.remaining() / 22) {
        error = "the picture count is damaged";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const std::string path = in.readUTF();
        const int page = in.readInt();
        const int x = in.readInt(), y = in.readInt(), w = in.readInt(), h = in.readInt();
        if (in.failed()) {
            error = "picture " + std::to_string(i) + " is cut short";
            return false;
        }
        if (!engine::isPlainResourcePath(path)) {
            error = "picture " + std::to_string(i) + " has a path that is not plain";
            return false;
        }
        if (page < 0 || page >= pageCount) {
            error = "\"" + path + "\" names page " + std::to_string(page) + " of " +
                    std::to_string(pageCount);
            return false;
        }
        const Page& p = pageList[static_cast<size_t>(page)];
        if (x < 0 || y < 0 || w < 1 || h < 1 || x > p.width - w || y > p.height - h) {
            error = "\"" + path + "\" lies outside its page";
            return false;
        }
        if (pagePaths.count(path) != 0) {
            error = "\"" + path + "\" is a page and a picture at once";
            return false;
        }
        AtlasRegion r{root + p.path, p.width, p.height, x, y, w, h};
        if (!regions.emplace(root + path, r).second) {
            error = "\"" + path + "\" is listed twice";
            return false;
        }
    }
    if (mark == kMarkUnsealed)
        return true;
    const int sealed = in.readInt();
    if (in.failed() || sealed < 0 || sealed > in.remaining() / 10) {
        error = "the sealed file count is damaged";
        return false;
    }
    std::map<std::string, FileSeal> read;
    for (int i = 0; i < sealed; ++i) {
        const std::string path = in.readUTF();
        const int length = in.readInt();
        const uint32_t crc = static_cast<uint32_t>(in.readInt());
        if (in.failed()) {
            error = "sealed file " + std::to_string(i) + " is cut short";
            return false;
        }
        if (!engine::isPlainResourcePath(path) || length < 0) {
            error = "sealed file " + std::to_string(i) + " has a bad path or length";
            return false;
        }
        if (!read.emplace(root + path, FileSeal{static_cast<uint32_t>(length), crc}).second) {
            error = "\"" + path + "\" is sealed twice";
            return false;
        }
    }
    if (seals != nullptr)
        seals->merge(read);
    return true;
}

namespace {
// The entry a picture path has in its resource root's table ("base/..." in the table of
// "base/"), from one of the table's maps.
template <typename Entry>
std::optional<Entry> lookUp(const std::string& path, std::map<std::string, Entry> Table::*map) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const std::map<std::string, Entry>& entries = tableOf(path.substr(0, slash + 1)).*map;
    auto found = entries.find(path);
    if (found == entries.end())
        return std::nullopt;
    return found->second;
}
}  // namespace

std::optional<AtlasRegion> TextureAtlas::find(const std::string& path) {
    return lookUp(path, &Table::regions);
}

std::optional<FileSeal> TextureAtlas::seal(const std::string& path) {
    return lookUp(path, &Table::seals);
}

std::shared_ptr<TextureGL> TextureAtlas::page(const std::string& pagePath) {
    std::weak_ptr<TextureGL>& slot = pages()[pagePath];
    if (auto alive = slot.lock())
        return alive;
    auto loaded = std::make_shared<TextureGL>(pagePath);
    slot = loaded;
    return loaded;
}

std::unique_ptr<OpdImage> TextureAtlas::loadPicture(const std::string& path) {
    const std::optional<AtlasRegion> region = find(path);
    if (!region)
        return OpenOpd::load(path);
    // The page is decoded in bands and only the picture's rectangle is kept: the whole page
    // (14 MB for the game's) is never held for a picture of a few kilobytes.
    InputStream in;
    if (!in.open(region->page)) {
        engine::logFormat("opd", "%s: the file cannot be read", region->page.c_str());
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(region->width) * region->height * 4);
    const size_t rowBytes = static_cast<size_t>(region->width) * 4;
    int pageWidth = 0;
    const bool decoded = OpenOpd::loadBands(
        in, region->page, kPictureBandRows,
        [&](int w, int h) {
            pageWidth = w;
            return w == region->pageWidth && h == region->pageHeight;
        },
        [&](int firstRow, int rows, const uint8_t* band) {
            const int from = std::max(firstRow, region->y);
            const int to = std::min(firstRow + rows, region->y + region->height);
            for (int row = from; row < to; ++row) {
                const uint8_t* source =
                    band + (static_cast<size_t>(row - firstRow) * pageWidth + region->x) * 4;
                std::copy(source, source + rowBytes,
                          pixels.begin() +
                              static_cast<std::ptrdiff_t>(row - region->y) * region->width * 4);
            }
        });
    if (!decoded)
        return nullptr;
    return std::make_unique<OpdImage>(std::move(pixels), region->width, region->height);
}

void TextureAtlas::forget() {
    lastTable() = LastTable();
    tables().clear();
    // Pages still in use stay alive through their views; the next look-up loads afresh.
    pages().clear();
}
