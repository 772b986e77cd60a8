// The sprites and pictures of one screen folder, loaded on first request and kept: every
// screen that asks for the same name gets the same object. The pool owns what it holds.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class FSprite;
class TextureGL;
struct PreparedSprite;

class SpritePool {
public:
    // folder ends in "/", e.g. "ui/game/"; paths go through the language prefix.
    explicit SpritePool(std::string folder);
    ~SpritePool();

    SpritePool(const SpritePool&) = delete;
    SpritePool& operator=(const SpritePool&) = delete;

    const std::string& getFolder() const { return folder; }

    // The cached sprite of folder + name + "/", loaded first when needed. A folder that is
    // missing or refused gives an empty sprite, which is cached too.
    FSprite* checkSprite(const std::string& name);
    // The cached picture folder + name + ".opd", loaded first when needed.
    TextureGL* checkTexture(const std::string& name);
    // Look-ups only: null for names never loaded.
    FSprite* getSprite(const std::string& name) const;
    TextureGL* getTexture(const std::string& name) const;
    // Loads without caching; the caller owns the result.
    FSprite* loadSprite(const std::string& name) const;
    TextureGL* loadTexture(const std::string& name) const;
    // Reads and parses the description of a sprite not yet loaded ahead of its first request,
    // quietly (FOpenSprite::prepare): nothing is logged, counted or cached as a sprite, and no
    // texture is made. The request then loads it as ever, taking the parsed nodes when the
    // file still holds the bytes they were parsed from.
    void prepareSprite(const std::string& name);
    // Drops every preparation no request has taken.
    void forgetPrepared();
    size_t getPreparedCount() const { return prepared.size(); }
    // Delete everything in the list and empty it.
    void clearSprite();
    void clearTexture();

    size_t getSpriteCount() const { return sprites.size(); }
    size_t getTextureCount() const { return textures.size(); }

private:
    std::string folder;
    std::vector<std::pair<std::string, std::unique_ptr<FSprite>>> sprites;
    std::vector<std::pair<std::string, std::unique_ptr<TextureGL>>> textures;
    std::vector<std::pair<std::string, std::unique_ptr<PreparedSprite>>> prepared;
};
