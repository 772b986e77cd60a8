// Screen-folder pools: linear look-ups by name over short lists, lazy loading.
#include "sprite/SpritePool.h"

#include "frame/Language.h"
#include "graphics/TextureGL.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"

SpritePool::SpritePool(std::string folder) : folder(std::move(folder)) {}

SpritePool::~SpritePool() = default;

FSprite* SpritePool::checkSprite(const std::string& name) {
    if (FSprite* sprite = getSprite(name))
        return sprite;
    sprites.emplace_back(name, std::unique_ptr<FSprite>(loadSprite(name)));
    return sprites.back().second.get();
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
