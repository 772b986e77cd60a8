// One picture uploaded to the GL as a 2D texture, with its size in pixels (which is also its
// drawn size in logical units). Pictures come from PNG files (the engine's decoder) or packed
// image files (".opd"); the loader is chosen by the exact, lower-case ending of the full path.
//
// A path that the asset tree's atlas table names (TextureAtlas) gives a view of the atlas page
// that holds the picture: the page's texture with the picture's rectangle as its coordinate
// range, and the picture's own size. The page is shared and lives while any view of it does.
//
// A texture that could not be loaded (another ending, a missing or undecodable file) has no GL
// name and size 0 x 0, and draws nothing. The pixels are freed as soon as they are uploaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class OpdImage;
struct FileSeal;

class TextureGL {
public:
    TextureGL();
    explicit TextureGL(const std::string& path);
    TextureGL(int id, const std::string& path);
    // Uploads an already decoded packed image and deletes it (the texture takes ownership).
    explicit TextureGL(OpdImage* image);
    explicit TextureGL(std::unique_ptr<OpdImage> image);
    // Uploads tightly packed 8-bit rows, top row first: RGBA when hasAlpha, else RGB.
    TextureGL(const uint8_t* pixels, int width, int height, bool hasAlpha);
    ~TextureGL();

    TextureGL(const TextureGL&) = delete;
    TextureGL& operator=(const TextureGL&) = delete;

    // A view of the atlas page that holds the picture the atlas table names by this resource
    // path, or null when no table names it.
    static std::unique_ptr<TextureGL> fromAtlas(const std::string& path);

    // Loaders by full path; each leaves the texture empty when the file cannot be decoded.
    bool loadPng(const std::string& fullPath);
    bool loadOpd(const std::string& fullPath);
    // With the seal the atlas table gives the file (or null): under a GL back end that keeps
    // no pixels, bytes that match it are not inflated, only their header is read.
    bool loadOpd(const std::string& fullPath, const FileSeal* seal);

    unsigned int getTexture() const { return texture; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getID() const { return id; }
    bool isLoaded() const { return texture != 0; }
    // Whether this is a view of an atlas page rather than a picture of its own.
    bool isRegion() const { return page != nullptr; }
    // The texture coordinates of the picture's left, top, right and bottom edges: 0, 0, 1, 1
    // for a picture of its own.
    const float* getCoordRect() const { return coordRect; }

    // Under a GL back end that keeps no pixels, once this process has checked a packed image
    // in full (its tree does not seal its pictures, so the pictures a screen loads next are
    // checked in full too), readies the buffer those checks inflate into by up to `bytes`
    // (OpenOpd::prepareCheckBuffer); true while more is left. Otherwise it does nothing and
    // answers false: a tree that seals its pictures, or a back end that decodes them, never
    // uses that buffer.
    static bool prepareChecks(size_t bytes);

    // Creates a GL texture from tightly packed 8-bit rows (unpack alignment 1, linear filters,
    // clamped edges, no mipmaps) and answers its name, 0 on failure. Shared with glyph
    // textures, which upload the same way.
    static unsigned int upload(const uint8_t* pixels, int width, int height, bool hasAlpha);

private:
    // upload without the check for pixels: a back end that keeps only sizes is given none.
    static unsigned int create(const uint8_t* pixels, int width, int height, bool hasAlpha);
    void loadPath(const std::string& path);
    // loadOpd under a GL back end that keeps only sizes.
    bool loadOpdSize(const std::string& fullPath, const FileSeal* seal);
    void adopt(const uint8_t* pixels, int w, int h, bool hasAlpha);
    bool adoptRegion(const std::string& path);
    // Deletes the own GL texture, or lets go of the page of a view.
    void releaseName();

    unsigned int texture = 0;
    int width = 0;
    int height = 0;
    int id = 0;
    std::shared_ptr<TextureGL> page;
    float coordRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};
