// The shared, read-only template of one loaded sprite folder: its item table (in file order)
// and every node the load created, which the soul owns and deletes with it (pictures,
// textures and collision boxes included). Sprites count their references on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sprite/FObject.h"

class FSpriteSoul {
public:
    // An empty soul: no items, so sprites made from it draw nothing.
    FSpriteSoul() = default;
    FSpriteSoul(std::vector<FItem*> items, std::vector<std::unique_ptr<FObject>> objects);
    ~FSpriteSoul();

    FSpriteSoul(const FSpriteSoul&) = delete;
    FSpriteSoul& operator=(const FSpriteSoul&) = delete;

    int getID() const { return id; }
    void addReference() { ++reference; }
    void removeReference() { --reference; }
    int getReference() const { return reference; }

    const std::vector<FItem*>& getItemList() const { return items; }
    // The non-empty item keys in item-table order: the motion names of every sprite made
    // from this soul without a list of its own. The table and its keys are fixed once the
    // soul is built, so the list is made once and shared.
    const std::vector<std::string>& getMotionKeys() const { return motionKeys; }
    // The first item with this id or key; null when there is none.
    FItem* getItem(int itemId) const;
    FItem* getItem(const std::string& name) const;
    // The index in getMotionKeys of the first key equal to name, or -1 (and -1 for "").
    int findMotion(const std::string& name) const;
    // The item of the motion key at that index.
    FItem* getKeyedItem(int key) const { return keyedItems[static_cast<size_t>(key)]; }

    // Replaces every use of an item (in every frame of every item) by another item.
    void changeItem(FItem* old, FItem* replacement);
    void changeItem(const std::string& name, FItem* replacement);

    // Every node the load created (owned).
    size_t getObjectCount() const { return objects.size(); }

private:
    int id = 0;
    int reference = 0;
    std::vector<FItem*> items;
    std::vector<std::unique_ptr<FObject>> objects;
    std::vector<std::string> motionKeys;
    // The item of each motion key, index for index.
    std::vector<FItem*> keyedItems;
};
