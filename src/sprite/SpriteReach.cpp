// The reach of a sprite tree's collision polygons, worked out item by item.
#include "sprite/SpriteReach.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "sprite/BoxCollide.h"
#include "sprite/FFrame.h"
#include "sprite/FObject.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace sprite_reach {

namespace {

// Walks a sprite tree depth first and returns the largest reach found below each item. A soul
// takes the maximum over its items, a frame item adds its offset to the scaled reach of what it
// places, and polygon vertices give the lengths at the leaves. Results are kept per item in a
// memo, so a shared item is worked out once. Infinity stands for an unknown bound and passes up
// through the sums and maxima.
constexpr double kUnknown = std::numeric_limits<double>::infinity();
constexpr int kMaxDepth = 64;

class Walk {
public:
    double soul(FSpriteSoul* s, int depth) {
        if (s == nullptr)
            return 0.0;
        double reach = 0.0;
        // The loop variable hides the method of the same name, hence this->item.
        for (FItem* item : s->getItemList()) reach = std::max(reach, this->item(item, depth));
        return reach;
    }

    double item(FItem* node, int depth) {
        if (node == nullptr)
            return 0.0;
        if (depth > kMaxDepth)
            return kUnknown;
        auto found = memo.find(node);
        if (found != memo.end())
            return found->second;  // an item still being worked out (a cycle) is unknown
        // Set before the descent, so an item whose own frames lead back to it meets infinity here
        // instead of recursing without end. The finished value then replaces it.
        memo[node] = kUnknown;
        const double reach = worked(node, depth);
        memo[node] = reach;
        return reach;
    }

private:
    double worked(FItem* node, int depth) {
        // Compares the exact dynamic type, so a subclass not named below counts as unknown rather
        // than being treated like its base. The node must not be null here, which item() has
        // checked.
        const std::type_info& type = typeid(*node);
        // Plain items and bitmaps never hit anything.
        if (type == typeid(FItem) || type == typeid(FBitmap))
            return 0.0;
        if (type == typeid(FSprite)) {
            // A sprite standing in a frame tests its current motion's clip without its own
            // turn or scale; its motion may change to any item of its soul.
            auto* sprite = static_cast<FSprite*>(node);
            return std::max(item(sprite->getCurrentClip(), depth + 1),
                            soul(sprite->getSpriteSoul(), depth + 1));
        }
        if (type != typeid(FGraphic) && type != typeid(FMovieClip))
            return kUnknown;
        double reach = 0.0;
        for (FFrame* frame : node->getFrameList()) {
            if (frame == nullptr)
                continue;
            for (FFrameItem* frameItem : frame->getFrameItemList()) {
                if (frameItem == nullptr || frameItem->getItem() == nullptr)
                    continue;
                const FFrameItemData* data = frameItem->getData();
                const double below = item(frameItem->getItem(), depth + 1);
                // Leaving now keeps the offset of a picture without shapes out of the bound, and a
                // non-finite scale on it from making the whole tree unknown.
                if (below == 0.0)
                    continue;
                const double scale = std::max(std::fabs(static_cast<double>(data->getScaledX())),
                                              std::fabs(static_cast<double>(data->getScaledY())));
                if (!std::isfinite(scale) || !std::isfinite(data->getRotateZ()))
                    return kUnknown;
                // With offset (30, 40), scales 2 and -3 and a reach of 10 below, this gives 50 + 3
                // * 10 = 80. A negative scale mirrors the item, so only its size counts.
                reach = std::max(reach, std::hypot(static_cast<double>(data->getDX()),
                                                   static_cast<double>(data->getDY())) +
                                            scale * below);
            }
            if (BoxCollide* box = frame->getBoxCollide()) {
                for (CollideBase* shape : box->getCollideList()) {
                    if (shape->getType() != CollideBase::TYPE_POLYGON)
                        continue;  // rectangles are accounted for by their own count
                    for (const Vec2& v : static_cast<PolygonCollide*>(shape)->getVertices()) {
                        const double length =
                            std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
                        // Tested explicitly because std::max(reach, NaN) returns reach and would
                        // silently drop the bad vertex.
                        if (!std::isfinite(length))
                            return kUnknown;
                        reach = std::max(reach, length);
                    }
                }
            }
        }
        return reach;
    }

    std::unordered_map<const FItem*, double> memo;
};

}  // namespace

// Each call starts with an empty memo. Its keys are plain item pointers, which could name other
// items once a tree is deleted.
double ofSoul(FSpriteSoul* soul) {
    Walk walk;
    return walk.soul(soul, 0);
}

}  // namespace sprite_reach
