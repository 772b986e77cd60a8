// Screen-folder pools: linear look-ups by name over short lists, lazy loading.
#include "sprite/SpritePool.h"

#include "frame/Language.h"
#include "graphics/TextureGL.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"

// Finds each loaded object by a linear scan over pairs of name and unique_ptr. A sprite request
// tries the loaded list first, then takes a matching preparation off the prepared list and passes
// it to the loader with the path. Growth of a vector moves the unique_ptrs but not the objects, so
// pointers handed out stay valid until clearSprite, clearTexture or the pool's destructor deletes
// their targets.
SpritePool::SpritePool(std::string folder) : folder(std::move(folder)) {}

// Defaulted here because the header only forward-declares the pooled types, and unique_ptr needs
// them complete to delete them.
SpritePool::~SpritePool() = default;

FSprite* SpritePool::checkSprite(const std::string& name) {
    if (FSprite* sprite = getSprite(name))
        return sprite;
    std::unique_ptr<PreparedSprite> ahead;
    // At most one entry can match, since prepareSprite refuses a name already listed. Without a
    // match ahead stays null.
    for (auto it = prepared.begin(); it != prepared.end(); ++it) {
        if (it->first == name) {
            ahead = std::move(it->second);
            // erase invalidates the iterator, so the loop must end here.
            prepared.erase(it);
            break;
        }
    }
    const std::string path = Language::RES(folder + name + "/");
    sprites.emplace_back(name,
                         std::make_unique<FSprite>(0, FOpenSprite::load(path, std::move(ahead))));
    return sprites.back().second.get();
}

void SpritePool::prepareSprite(const std::string& name) {
    if (getSprite(name) != nullptr)
        return;
    for (const auto& entry : prepared) {
        if (entry.first == name)
            return;
    }
    // A null result adds no entry, so a later call for the same name tries again.
    if (std::unique_ptr<PreparedSprite> ahead =
            FOpenSprite::prepare(Language::RES(folder + name + "/")))
        prepared.emplace_back(name, std::move(ahead));
}

void SpritePool::forgetPrepared() {
    prepared.clear();
}

TextureGL* SpritePool::checkTexture(const std::string& name) {
    if (TextureGL* texture = getTexture(name))
        return texture;
    textures.emplace_back(name, std::unique_ptr<TextureGL>(loadTexture(name)));
    return textures.back().second.get();
}

FSprite* SpritePool::getSprite(const std::string& name) const {
    for (const auto& [key, sprite] : sprites) {
        if (key == name)
            return sprite.get();
    }
    return nullptr;
}

TextureGL* SpritePool::getTexture(const std::string& name) const {
    for (const auto& [key, texture] : textures) {
        if (key == name)
            return texture.get();
    }
    return nullptr;
}

FSprite* SpritePool::loadSprite(const std::string& name) const {
    const std::string path = Language::RES(folder + name + "/");
    return new FSprite(0, FOpenSprite::load(path));
}

TextureGL* SpritePool::loadTexture(const std::string& name) const {
    return new TextureGL(Language::RES(folder + name + ".opd"));
}

void SpritePool::clearSprite() {
    sprites.clear();
}

void SpritePool::clearTexture() {
    textures.clear();
}
