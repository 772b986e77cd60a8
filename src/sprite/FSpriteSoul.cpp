// Sprite templates: item lookups and item replacement across the whole tree.
#include "sprite/FSpriteSoul.h"

FSpriteSoul::FSpriteSoul(std::vector<FItem*> items, std::vector<std::unique_ptr<FObject>> objects)
    : items(std::move(items)), objects(std::move(objects)) {
    for (FItem* item : this->items) {
        if (!item->getKey().empty()) {
            motionKeys.push_back(item->getKey());
            keyedItems.push_back(item);
        }
    }
}

FSpriteSoul::~FSpriteSoul() = default;

FItem* FSpriteSoul::getItem(int itemId) const {
    for (FItem* item : items) {
        if (item->getId() == itemId)
            return item;
    }
    return nullptr;
}

FItem* FSpriteSoul::getItem(const std::string& name) const {
    // A name that is not empty can only match an item with a key: those are searched alone,
    // in table order, so the first match is the table's first.
    if (!name.empty()) {
        const int key = findMotion(name);
        return key >= 0 ? keyedItems[static_cast<size_t>(key)] : nullptr;
    }
    for (FItem* item : items) {
        if (item->getKey() == name)
            return item;
    }
    return nullptr;
}

int FSpriteSoul::findMotion(const std::string& name) const {
    if (name.empty())
        return -1;
    for (size_t i = 0; i < motionKeys.size(); ++i) {
        if (motionKeys[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

void FSpriteSoul::changeItem(FItem* old, FItem* replacement) {
    if (old == nullptr)
        return;
    const int oldId = old->getId();
    for (FItem* item : items) item->changeItem(oldId, replacement);
}

void FSpriteSoul::changeItem(const std::string& name, FItem* replacement) {
    changeItem(getItem(name), replacement);
}
