// The atlases module: after every picture of the tree has been made, small pictures that are
// drawn together are packed into atlas pages, so the game changes texture (and makes a draw
// call) only between pages instead of between pictures.
//
// Every packed image (".opd") that another module put under base/ is a candidate, whoever made
// it: sprite pictures, screen pictures, digit sets; so is the picture embedded in each
// particle file (".opt"), which the file keeps as well (its readers need it there) and which
// the table names by the file's path and "#picture". Pictures are grouped: content/atlases.txt
// (optional) names groups by path prefixes,
//   atlas game sprite/ number/ ui/game/ ui/button/
// and a picture no group names is grouped with the other pictures of its own folder. A group
// of one picture stays as it is, and so do pictures too large to share a page (kMaxArea,
// kMaxSide). Each group fills as few pages (base/atlas/NAME_N.opd) as it needs, at most
// kPageSide on a side; every picture sits in its rectangle surrounded by kExtrude copies of
// its own edge pixels, so linear filtering at its border reads what clamping at the edge of a
// texture of its own would. base/atlas/index.oat names every packed picture by its old path
// (the format is described in src/graphics/TextureAtlas.h); the pictures' own files are
// no longer written. The table also seals every page and every packed image kept whole with
// its byte length and CRC-32, after reading it back here: the game then knows those bytes
// decode and, where it keeps no pixels, reads only their headers. The packing is
// deterministic: the same pictures give the same pages.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include <zlib.h>

#include "assetkit/OpdWriter.h"
#include "data/OutputStream.h"
#include "forge/ArtModules.h"
#include "forge/ArtPicture.h"
#include "forge/SourceText.h"
#include "graphics/OpdImage.h"
#include "graphics/OpenOpd.h"
#include "graphics/TextureAtlas.h"
#include "particle/OpenOpt.h"

namespace forge {

namespace {

constexpr const char* kSource = "atlases.txt";
constexpr const char* kRoot = "base/";
constexpr const char* kFolder = "atlas/";

struct Candidate {
    std::string path;  // under base/
    bool embedded = false;  // a particle file's picture: the file keeps it too
    std::unique_ptr<OpdImage> image;
    int page = 0;
    int x = 0, y = 0;  // of the picture itself, inside its extruded frame
};

struct Group {
    std::string name;
    std::vector<Candidate*> members;
};

struct Page {
    int width = 0;
    int height = 0;
};

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string fileNameOf(std::string name) {
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? std::string("root") : name;
}

// Skyline packing, tallest pictures first: each picture goes where its top edge ends lowest
// (then leftmost) on the outline of what is already placed; a picture that would rise above
// kPageSide opens the next page.
class Skyline {
public:
    explicit Skyline(int width) : width_(width) { segments_.push_back({0, 0, width}); }

    // The left-bottom-most place for a w x h rectangle: false when it does not fit in height.
    bool place(int w, int h, int& outX, int& outY) {
        int bestTop = INT32_MAX, bestX = 0, bestIndex = -1;
        for (size_t i = 0; i < segments_.size(); ++i) {
            const int x = segments_[i].x;
            if (x + w > width_)
                break;
            int y = 0, covered = 0;
            for (size_t j = i; j < segments_.size() && covered < w; ++j) {
                y = std::max(y, segments_[j].y);
                covered = segments_[j].x + segments_[j].width - x;
            }
            if (y + h < bestTop || (y + h == bestTop && x < bestX)) {
                bestTop = y + h;
                bestX = x;
                bestIndex = static_cast<int>(i);
            }
        }
        if (bestIndex < 0 || bestTop > AtlasPacking::kPageSide)
            return false;
        outX = bestX;
        outY = bestTop - h;
        raise(bestX, w, bestTop);
        return true;
    }

private:
    struct Segment {
        int x, y, width;
    };

    void raise(int x, int w, int top) {
        std::vector<Segment> next;
        bool raised = false;
        for (const Segment& s : segments_) {
            const int l = s.x, r = s.x + s.width;
            if (r <= x || l >= x + w) {
                next.push_back(s);
                continue;
            }
            if (l < x)
                next.push_back({l, s.y, x - l});
            if (!raised) {
                next.push_back({x, top, w});
                raised = true;
            }
            if (r > x + w)
                next.push_back({x + w, s.y, r - (x + w)});
        }
        // Neighbours at the same height become one segment.
        segments_.clear();
        for (const Segment& s : next) {
            if (!segments_.empty() && segments_.back().y == s.y &&
                segments_.back().x + segments_.back().width == s.x)
                segments_.back().width += s.width;
            else
                segments_.push_back(s);
        }
    }

    int width_;
    std::vector<Segment> segments_;
};

std::vector<Page> pack(std::vector<Candidate*>& members) {
    std::sort(members.begin(), members.end(), [](const Candidate* a, const Candidate* b) {
        if (a->image->height != b->image->height)
            return a->image->height > b->image->height;
        if (a->image->width != b->image->width)
            return a->image->width > b->image->width;
        return a->path < b->path;
    });
    const int frame = 2 * AtlasPacking::kExtrude;
    long area = 0;
    int widest = 0;
    for (const Candidate* c : members) {
        area += static_cast<long>(c->image->width + frame) * (c->image->height + frame);
        widest = std::max(widest, c->image->width + frame);
    }
    // A page about as wide as it will be tall, never narrower than the widest picture.
    int width = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.15)));
    width = std::min(AtlasPacking::kPageSide, std::max(widest, (width + 3) / 4 * 4));
    std::vector<Page> pages(1);
    Skyline skyline(width);
    for (Candidate* c : members) {
        const int w = c->image->width + frame, h = c->image->height + frame;
        int x = 0, y = 0;
        if (!skyline.place(w, h, x, y)) {
            pages.push_back({});
            skyline = Skyline(width);
            skyline.place(w, h, x, y);
        }
        c->page = static_cast<int>(pages.size()) - 1;
        c->x = x + AtlasPacking::kExtrude;
        c->y = y + AtlasPacking::kExtrude;
        Page& p = pages.back();
        p.width = std::max(p.width, x + w);
        p.height = std::max(p.height, y + h);
    }
    return pages;
}

// The page's pixels: every picture with its edge pixels repeated kExtrude times around it.
std::vector<uint8_t> compose(const Page& page, int number, const std::vector<Candidate*>& members) {
    std::vector<uint8_t> pixels(static_cast<size_t>(page.width) * page.height * 4, 0);
    const int e = AtlasPacking::kExtrude;
    for (const Candidate* c : members) {
        if (c->page != number)
            continue;
        const int w = c->image->width, h = c->image->height;
        const uint8_t* src = c->image->getPixels();
        for (int row = -e; row < h + e; ++row) {
            const int sy = std::clamp(row, 0, h - 1);
            for (int col = -e; col < w + e; ++col) {
                const int sx = std::clamp(col, 0, w - 1);
                const uint8_t* from = src + (static_cast<size_t>(sy) * w + sx) * 4;
                uint8_t* to = pixels.data() +
                              (static_cast<size_t>(c->y + row) * page.width + (c->x + col)) * 4;
                std::copy(from, from + 4, to);
            }
        }
    }
    return pixels;
}

FileSeal sealOf(const std::vector<uint8_t>& bytes) {
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
    return FileSeal{static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(crc)};
}

// Prefix groups from content/atlases.txt, in file order (the first matching prefix wins).
std::vector<std::pair<std::string, std::string>> readGroups(BuildContext& ctx) {
    std::vector<std::pair<std::string, std::string>> prefixes;
    if (ctx.listSources("", kSource).empty())
        return prefixes;
    const auto text = ctx.readSource(kSource);
    if (!text)
        return prefixes;
    const std::string name = ctx.displayName(kSource);
    const SourceText src = SourceText::parse(name, *text, &ctx.diag);
    for (const SourceLine& line : src.lines()) {
        if (line.key() != "atlas" || line.size() < 3) {
            ctx.diag.error(name, line.number, "expected: atlas NAME PREFIX...");
            continue;
        }
        for (size_t i = 2; i < line.size(); ++i) {
            if (!isPlainRelativePath(line.words[i].substr(0, line.words[i].size() - 1)) ||
                line.words[i].back() != '/') {
                ctx.diag.error(name, line.number,
                               "atlas: a prefix is a plain folder path ending in '/'");
                continue;
            }
            prefixes.emplace_back(line.words[i], line.words[1]);
        }
    }
    return prefixes;
}

}  // namespace

void buildAtlases(BuildContext& ctx) {
    const auto prefixes = readGroups(ctx);
    std::vector<std::unique_ptr<Candidate>> candidates;
    // Packed images under the root that decoded here, by path under the root: sealed in the
    // table unless they are packed into a page (their files are then removed).
    std::map<std::string, FileSeal> seals;
    for (const auto& [path, bytes] : ctx.out.files()) {
        if (!startsWith(path, kRoot) || path.size() < 4 ||
            startsWith(path, std::string(kRoot) + kFolder))
            continue;
        const std::string ending = path.substr(path.size() - 4);
        std::unique_ptr<OpdImage> image;
        bool embedded = false;
        if (ending == ".opd") {
            image = OpenOpd::load(bytes.data(), static_cast<int>(bytes.size()), path);
        } else if (ending == ".opt") {
            // The mark, the emitter values, the picture's length, the picture.
            constexpr size_t kAt = 4 + 4 * OpenOpt::kValueCount + 4;
            if (bytes.size() <= kAt)
                continue;
            image = OpenOpd::load(bytes.data() + kAt, static_cast<int>(bytes.size() - kAt), path);
            embedded = true;
        }
        if (!image || image->pixels.empty())
            continue;  // left as it is; the game's reader reports it
        if (!embedded)
            seals[path.substr(std::string(kRoot).size())] = sealOf(bytes);
        if (!AtlasPacking::fits(image->width, image->height))
            continue;
        auto c = std::make_unique<Candidate>();
        c->path = path.substr(std::string(kRoot).size()) + (embedded ? OpenOpt::kAtlasSuffix : "");
        c->embedded = embedded;
        c->image = std::move(image);
        candidates.push_back(std::move(c));
    }
    std::map<std::string, Group> groups;
    for (const auto& c : candidates) {
        std::string name = folderOf(c->path);
        for (const auto& [prefix, group] : prefixes) {
            if (startsWith(c->path, prefix)) {
                name = group;
                break;
            }
        }
        Group& g = groups[name];
        g.name = name;
        g.members.push_back(c.get());
    }

    struct PageRecord {
        std::string path;
        Page page;
    };
    std::vector<PageRecord> pageRecords;
    std::vector<const Candidate*> packed;
    for (auto& [name, group] : groups) {
        if (group.members.size() < 2)
            continue;
        const std::vector<Page> pages = pack(group.members);
        const int first = static_cast<int>(pageRecords.size());
        for (size_t n = 0; n < pages.size(); ++n) {
            const std::string pagePath =
                std::string(kFolder) + fileNameOf(name) + "_" + std::to_string(n) + ".opd";
            const std::vector<uint8_t> pixels = compose(pages[n], static_cast<int>(n), group.members);
            std::vector<uint8_t> bytes =
                assetkit::OpdWriter::writeRGBA(pixels.data(), pages[n].width, pages[n].height);
            // The page is sealed only once it reads back as the pixels composed.
            const auto back = OpenOpd::load(bytes.data(), static_cast<int>(bytes.size()),
                                            std::string(kRoot) + pagePath);
            if (back && back->pixels == pixels)
                seals[pagePath] = sealOf(bytes);
            else
                ctx.diag.error(ctx.displayName(kSource), 0,
                               "atlases: page " + pagePath + " does not read back as written");
            ctx.emit(std::string(kRoot) + pagePath, std::move(bytes), ctx.displayName(kSource));
            pageRecords.push_back({pagePath, pages[n]});
        }
        for (Candidate* c : group.members) {
            c->page += first;
            packed.push_back(c);
        }
    }
    if (packed.empty()) {
        ctx.progress.report("atlases", "nothing to pack");
        return;
    }
    std::sort(packed.begin(), packed.end(),
              [](const Candidate* a, const Candidate* b) { return a->path < b->path; });
    OutputStream out;
    out.writeInt(TextureAtlas::kMark);
    out.writeInt(static_cast<int>(pageRecords.size()));
    for (const PageRecord& p : pageRecords) {
        out.writeUTF(p.path);
        out.writeInt(p.page.width);
        out.writeInt(p.page.height);
    }
    out.writeInt(static_cast<int>(packed.size()));
    for (const Candidate* c : packed) {
        out.writeUTF(c->path);
        out.writeInt(c->page);
        out.writeInt(c->x);
        out.writeInt(c->y);
        out.writeInt(c->image->width);
        out.writeInt(c->image->height);
        if (!c->embedded) {
            ctx.out.remove(std::string(kRoot) + c->path);
            seals.erase(c->path);
        }
    }
    out.writeInt(static_cast<int>(seals.size()));
    for (const auto& [path, seal] : seals) {
        out.writeUTF(path);
        out.writeInt(static_cast<int>(seal.length));
        out.writeInt(static_cast<int>(seal.crc));
    }
    ctx.emit(std::string(kRoot) + TextureAtlas::kIndexName, out.bytes(), ctx.displayName(kSource));
    ctx.progress.report("atlases", std::to_string(packed.size()) + " pictures in " +
                                       std::to_string(pageRecords.size()) + " pages");
}

}  // namespace forge
