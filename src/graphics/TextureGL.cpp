// Texture loading and upload.
#include "graphics/TextureGL.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "data/InputStream.h"
#include "engine/Log.h"
#include "engine/PngDecoder.h"
#include "engine/Services.h"
#include "graphics/GraphicsGL.h"
#include "graphics/OpdImage.h"
#include "graphics/OpenOpd.h"
#include "graphics/TextureAtlas.h"
#include "graphics/gl/GLApi.h"

namespace {
constexpr const char* kTag = "texture";

// Under a GL back end that keeps only sizes, the size of every packed image that decoded is
// remembered by path with a checksum of its bytes, so the same file is checked once per run
// (a batch of games resets the sprite registry before each game and loads every picture again).
struct KnownSize {
    uint32_t crc = 0;
    size_t length = 0;
    int width = 0;
    int height = 0;
};
std::unordered_map<std::string, KnownSize>& knownSizes() {
    static std::unordered_map<std::string, KnownSize> sizes;
    return sizes;
}

// Rows per band of a picture uploaded as it is decoded (see loadOpd): 64 rows of the widest
// pictures (the atlas page, 1898 pixels) are under half a megabyte.
constexpr int kBandRows = 64;

bool endsWith(const std::string& s, const char* ending) {
    const std::string e(ending);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}
}  // namespace

TextureGL::TextureGL() = default;

TextureGL::TextureGL(const std::string& path) {
    loadPath(path);
}

TextureGL::TextureGL(int id, const std::string& path) : id(id) {
    loadPath(path);
}

TextureGL::TextureGL(OpdImage* image) : TextureGL(std::unique_ptr<OpdImage>(image)) {}

TextureGL::TextureGL(std::unique_ptr<OpdImage> image) {
    if (image)
        adopt(image->getPixels(), image->getWidth(), image->getHeight(), true);
}

TextureGL::TextureGL(const uint8_t* pixels, int w, int h, bool hasAlpha) {
    adopt(pixels, w, h, hasAlpha);
}

TextureGL::~TextureGL() {
    releaseName();
}

void TextureGL::releaseName() {
    if (page) {
        page.reset();
    } else if (texture) {
        GraphicsGL::releaseTexture(texture);
        gl::api().deleteTextures(1, &texture);
    }
    texture = 0;
    width = 0;
    height = 0;
    coordRect[0] = coordRect[1] = 0.0f;
    coordRect[2] = coordRect[3] = 1.0f;
}

bool TextureGL::adoptRegion(const std::string& path) {
    const std::optional<AtlasRegion> region = TextureAtlas::find(path);
    if (!region)
        return false;
    releaseName();
    std::shared_ptr<TextureGL> shared = TextureAtlas::page(region->page);
    if (!shared->isLoaded() || shared->getWidth() != region->pageWidth ||
        shared->getHeight() != region->pageHeight) {
        engine::logFormat(kTag, "%s: its atlas page %s is missing or not %d x %d", path.c_str(),
                          region->page.c_str(), region->pageWidth, region->pageHeight);
        return true;  // the picture stays empty
    }
    page = std::move(shared);
    texture = page->getTexture();
    width = region->width;
    height = region->height;
    const float pw = static_cast<float>(region->pageWidth);
    const float ph = static_cast<float>(region->pageHeight);
    coordRect[0] = static_cast<float>(region->x) / pw;
    coordRect[1] = static_cast<float>(region->y) / ph;
    coordRect[2] = static_cast<float>(region->x + region->width) / pw;
    coordRect[3] = static_cast<float>(region->y + region->height) / ph;
    return true;
}

std::unique_ptr<TextureGL> TextureGL::fromAtlas(const std::string& path) {
    auto view = std::make_unique<TextureGL>();
    if (!view->adoptRegion(path))
        return nullptr;
    return view;
}

void TextureGL::loadPath(const std::string& path) {
    if (adoptRegion(path))
        return;
    const std::string full = engine::files().fullPath(path);
    // The ending is compared exactly: "PNG" or "OPD" in capitals is not a known picture.
    if (endsWith(full, "png")) {
        loadPng(full);
    } else if (endsWith(full, "opd")) {
        const std::optional<FileSeal> seal = TextureAtlas::seal(path);
        loadOpd(full, seal ? &*seal : nullptr);
    } else {
        engine::logFormat(kTag, "%s: not a picture (the path must end in png or opd)",
                          full.c_str());
    }
}

bool TextureGL::loadPng(const std::string& fullPath) {
    auto image = engine::PngDecoder::decodeFile(fullPath);
    if (!image)
        return false;
    adopt(image->pixels.data(), image->width, image->height, image->hasAlpha);
    return texture != 0;
}

bool TextureGL::loadOpd(const std::string& fullPath) {
    return loadOpd(fullPath, nullptr);
}

bool TextureGL::loadOpd(const std::string& fullPath, const FileSeal* seal) {
    if (!gl::api().keepsPixels())
        return loadOpdSize(fullPath, seal);
    // The path is already resolved, so the bytes are read here rather than by
    // OpenOpd::load(path), which would resolve it a second time.
    auto bytes = engine::files().readFile(fullPath);
    if (!bytes || bytes->empty()) {
        engine::logFormat(kTag, "%s: the file cannot be read", fullPath.c_str());
        return false;
    }
    InputStream in;
    in.open(std::move(*bytes));
    // A large picture goes to the driver in bands as its rows are decoded: the texture's
    // storage is made empty and filled band by band, so the whole decode and the driver's copy
    // of it are never both held (the game's atlas page is 14 MB each). A picture that fits in
    // one band is decoded whole and uploaded at once.
    gl::Uint name = 0;
    int w = 0, h = 0;
    const bool decoded = OpenOpd::loadBands(
        in, fullPath, kBandRows,
        [&](int width, int height) {
            w = width;
            h = height;
            if (h <= kBandRows)
                return true;
            name = create(nullptr, w, h, true);
            return name != 0;
        },
        [&](int firstRow, int rows, const uint8_t* pixels) {
            if (rows == h) {
                name = create(pixels, w, h, true);
                return;
            }
            gl::api().bindTexture(gl::TEXTURE_2D, name);
            gl::api().texSubImage2D(gl::TEXTURE_2D, 0, 0, firstRow, w, rows, gl::RGBA,
                                    gl::UNSIGNED_BYTE, pixels);
        });
    if (decoded && name == 0) {
        releaseName();  // the driver gave no texture name, as an upload that fails
        return false;
    }
    if (!decoded) {
        // Refused, possibly after some bands: the texture built so far is dropped.
        if (name != 0)
            gl::api().deleteTextures(1, &name);
        return false;
    }
    releaseName();
    texture = name;
    width = w;
    height = h;
    return true;
}

bool TextureGL::prepareChecks(size_t bytes) {
    if (gl::api().keepsPixels() || knownSizes().empty())
        return false;
    return OpenOpd::prepareCheckBuffer(bytes);
}

bool TextureGL::loadOpdSize(const std::string& fullPath, const FileSeal* seal) {
    // A file whose bytes were seen before (a batch loads every picture again for each game)
    // or that has a seal is first only read through: its length, checksum and header tell
    // its size without holding or inflating it. Anything else is read and checked in full.
    int w = 0, h = 0;
    bool sized = false;
    auto known = knownSizes().find(fullPath);
    if (seal != nullptr || known != knownSizes().end()) {
        constexpr size_t kHead = 4096;
        uint8_t head[kHead];
        size_t headSize = 0;
        uint64_t length = 0;
        uint32_t crc = 0;
        const bool read = engine::files().readPieces(fullPath, [&](const uint8_t* p, size_t n) {
            if (headSize < kHead) {
                const size_t take = std::min(n, kHead - headSize);
                std::memcpy(head + headSize, p, take);
                headSize += take;
            }
            crc = libdeflate_crc32(crc, p, n);
            length += n;
        });
        if (!read || length == 0) {
            engine::logFormat(kTag, "%s: the file cannot be read", fullPath.c_str());
            return false;
        }
        if (known != knownSizes().end() && known->second.crc == crc &&
            known->second.length == length) {
            w = known->second.width;
            h = known->second.height;
            sized = true;
        } else if (seal != nullptr && seal->length == length && seal->crc == crc) {
            // The content compiler's own bytes, which it read back after writing them.
            sized = OpenOpd::readHeader(head, headSize, length, w, h);
        }
    }
    if (!sized) {
        auto bytes = engine::files().readFile(fullPath);
        if (!bytes || bytes->empty()) {
            engine::logFormat(kTag, "%s: the file cannot be read", fullPath.c_str());
            return false;
        }
        const size_t length = bytes->size();
        const uint32_t crc = libdeflate_crc32(0, bytes->data(), length);
        const bool sealed = seal != nullptr && seal->length == length && seal->crc == crc;
        InputStream in;
        in.open(std::move(*bytes));
        auto image = OpenOpd::load(in, fullPath,
                                   sealed ? OpenOpd::Decode::HeaderOnly : OpenOpd::Decode::Check);
        if (!image)
            return false;
        w = image->getWidth();
        h = image->getHeight();
        // Only a full check is remembered, so a seal never vouches for bytes beyond its own
        // table.
        if (!sealed)
            knownSizes().insert_or_assign(fullPath, KnownSize{crc, length, w, h});
    }
    releaseName();
    texture = create(nullptr, w, h, true);
    width = texture ? w : 0;
    height = texture ? h : 0;
    return texture != 0;
}

void TextureGL::adopt(const uint8_t* pixels, int w, int h, bool hasAlpha) {
    releaseName();
    texture = upload(pixels, w, h, hasAlpha);
    width = texture ? w : 0;
    height = texture ? h : 0;
}

unsigned int TextureGL::upload(const uint8_t* pixels, int w, int h, bool hasAlpha) {
    if (!pixels)
        return 0;
    return create(pixels, w, h, hasAlpha);
}

unsigned int TextureGL::create(const uint8_t* pixels, int w, int h, bool hasAlpha) {
    if (w <= 0 || h <= 0)
        return 0;
    gl::Api& g = gl::api();
    g.pixelStorei(gl::UNPACK_ALIGNMENT, 1);
    gl::Uint name = 0;
    g.genTextures(1, &name);
    if (!name)
        return 0;
    g.bindTexture(gl::TEXTURE_2D, name);
    g.texParameteri(gl::TEXTURE_2D, gl::TEXTURE_MAG_FILTER, gl::LINEAR);
    g.texParameteri(gl::TEXTURE_2D, gl::TEXTURE_MIN_FILTER, gl::LINEAR);
    g.texParameteri(gl::TEXTURE_2D, gl::TEXTURE_WRAP_S, gl::CLAMP_TO_EDGE);
    g.texParameteri(gl::TEXTURE_2D, gl::TEXTURE_WRAP_T, gl::CLAMP_TO_EDGE);
    const gl::Enum format = hasAlpha ? gl::RGBA : gl::RGB;
    g.texImage2D(gl::TEXTURE_2D, 0, static_cast<gl::Int>(format), w, h, 0, format,
                 gl::UNSIGNED_BYTE, pixels);
    return name;
}
