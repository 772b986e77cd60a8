// Items of the sprite tree: bitmaps draw their picture, graphics and movie clips pick the
// frame for the index and pass every operation on to it.
#include <typeinfo>

#include "graphics/GraphicsGL.h"
#include "graphics/Kazmath.h"
#include "graphics/TextureGL.h"
#include "sprite/FFrame.h"
#include "sprite/FObject.h"
#include "sprite/SpriteMath.h"

FPixel::FPixel(std::string source, TextureGL* texture)
    : source(std::move(source)), texture(texture) {}

FPixel::~FPixel() = default;

void FItem::init(int, int, int, int, GLMatrix*) {}

void FItem::draw(int, int, int, int, GLMatrix*, SP_PROPERTY) {}

void FItem::countQuads(int, int) {}

bool FItem::isOver(int) {
    return true;
}

bool FItem::isCollision(int, int, int, int, GLMatrix*, BoxCollide*) {
    return false;
}

bool FItem::isCollision(int, int, int, int, GLMatrix*, FSprite*) {
    return false;
}

void FItem::changeItem(int, FItem*) {}

void FItem::collectPolygons(int, int, int, int, GLMatrix*, std::vector<PlacedPolygon>&) {}

bool FItem::InitPlan::planFrame(FFrame* frame, int parent, int dx, int dy) {
    if (steps.size() >= kMaxSteps)
        return false;
    const int self = static_cast<int>(steps.size());
    steps.push_back(Step{frame, nullptr, parent, dx, dy});
    // As FFrame::init and FFrameItem::init walk: every frame item in order, its item placed by
    // its offset.
    for (FFrameItem* frameItem : frame->items) {
        FItem* item = frameItem->getItem();
        if (item == nullptr)
            continue;
        const int itemDX = frameItem->getData()->getDX();
        const int itemDY = frameItem->getData()->getDY();
        const std::type_info& type = typeid(*item);
        // A bitmap's init (the base item's) does nothing.
        if (type == typeid(FItem) || type == typeid(FBitmap))
            continue;
        // A graphic or movie clip at index 0 initialises its first frame, with index 0.
        if (type == typeid(FGraphic) || type == typeid(FMovieClip)) {
            if (FFrame* first = item->frameAt(0)) {
                if (!planFrame(first, self, itemDX, itemDY))
                    return false;
            }
            continue;
        }
        // Anything else (a sprite standing in the frame) runs its own init.
        if (steps.size() >= kMaxSteps)
            return false;
        steps.push_back(Step{nullptr, item, self, itemDX, itemDY});
    }
    return true;
}

[[gnu::noinline]] bool FItem::InitPlan::replan(const FItem& item) {
    // Worked out again after any edit of any tree: its frames, frame items or offsets.
    steps.clear();
    edits = treeEdits();
    FFrame* first = item.frameAt(0);
    usable = first == nullptr || planFrame(first, -1, 0, 0);
    return usable;
}

// Inlined in the two inits: a motion whose tree is one frame (most pieces' motions on small
// trees) costs no more than the walk did.
[[gnu::always_inline]] inline bool FItem::InitPlan::run(const FItem& item, int x, int y,
                                                         int flip, GLMatrix* matrix) {
    if (edits != treeEdits() ? !replan(item) : !usable)
        return false;
    const size_t n = steps.size();
    if (n == 0)
        return true;
    // The item's own frame, at the position asked.
    Step& root = steps[0];
    root.frame->initX = x;
    root.frame->initY = y;
    root.x = x;
    root.y = y;
    for (size_t i = 1; i < n; ++i) {
        Step& step = steps[i];
        // FFrameItem::origin: the offset, mirrored when flipped.
        const Step& parent = steps[static_cast<size_t>(step.parent)];
        const int sx = flip == 1
                           ? sprite_math::addClamped(parent.x, -static_cast<long long>(step.dx))
                           : sprite_math::addClamped(parent.x, step.dx);
        const int sy = sprite_math::addClamped(parent.y, step.dy);
        if (step.frame != nullptr) {
            step.frame->initX = sx;
            step.frame->initY = sy;
            step.x = sx;
            step.y = sy;
        } else {
            step.call->init(sx, sy, 0, flip, matrix);
        }
    }
    return true;
}

int FItem::reducedIndex(int frameIndex) const {
    const int n = static_cast<int>(frames.size());
    if (n == 0)
        return 0;
    const int r = frameIndex % n;
    return r < 0 ? r + n : r;
}

FFrame* FItem::frameAt(int frameIndex) const {
    if (frames.empty())
        return nullptr;
    return frames[static_cast<size_t>(reducedIndex(frameIndex))];
}

bool FItem::clipIsOver(int frameIndex) {
    FFrame* frame = frameAt(frameIndex);
    if (frame == nullptr)
        return true;
    // Asking a frame whether it is over changes nothing, so the index decides first: a clip
    // before its last frame is not over whatever its nested clips answer.
    return frameIndex >= static_cast<int>(frames.size()) - 1 && frame->isOver(frameIndex);
}

void FItem::setItemPosition(int x, int y, const GLMatrix* matrix) {
    float px = static_cast<float>(x);
    float py = static_cast<float>(y);
    float pz = 0.0f;
    if (matrix != nullptr)
        Kazmath::kmVec3Mat4Multiply(px, py, pz, matrix->m);
    itemX = sprite_math::truncToInt(px);
    itemY = sprite_math::truncToInt(py);
}

void FBitmap::draw(int x, int y, int, int flip, GLMatrix* matrix, SP_PROPERTY property) {
    TextureGL* texture = pixel != nullptr ? pixel->getTexture() : nullptr;
    if (texture == nullptr)
        return;
    if (GraphicsGL::isCountOnly())
        return GraphicsGL::countTexture(texture, property.blend);
    glmfcb record;
    record.red = property.red;
    record.green = property.green;
    record.blue = property.blue;
    record.alpha = property.alpha;
    if (matrix != nullptr)
        record.matrix = *matrix;
    record.flip = flip == 1 ? GraphicsGL::FLIP_H : GraphicsGL::FLIP_NONE;
    record.blend = property.blend;
    // Mirrored pictures reach left from the origin, so the mirror axis is the origin itself.
    const int left = flip == 1 ? sprite_math::addClamped(x, -texture->getWidth()) : x;
    GraphicsGL::drawTexture(texture, left, y, record);
}

void FBitmap::countQuads(int, int blend) {
    if (pixel != nullptr)
        GraphicsGL::countTexture(pixel->getTexture(), blend);
}

void FGraphic::init(int x, int y, int frameIndex, int flip, GLMatrix* matrix) {
    if (frameIndex == 0 && initPlan.run(*this, x, y, flip, matrix))
        return;
    if (FFrame* frame = frameAt(frameIndex))
        frame->init(x, y, frameIndex, flip, matrix);
}

void FGraphic::draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                    SP_PROPERTY property) {
    if (FFrame* frame = frameAt(frameIndex)) {
        frame->draw(x, y, frameIndex, flip, matrix, property);
    }
}

void FGraphic::countQuads(int frameIndex, int blend) {
    if (FFrame* frame = frameAt(frameIndex))
        frame->countQuads(frameIndex, blend);
}

bool FGraphic::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                           BoxCollide* other) {
    FFrame* frame = frameAt(frameIndex);
    return frame != nullptr &&
           frame->isCollision(x, y, reducedIndex(frameIndex), flip, matrix, other);
}

bool FGraphic::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                           FSprite* other) {
    FFrame* frame = frameAt(frameIndex);
    return frame != nullptr &&
           frame->isCollision(x, y, reducedIndex(frameIndex), flip, matrix, other);
}

void FGraphic::changeItem(int itemId, FItem* replacement) {
    for (FFrame* frame : frames) frame->changeItem(itemId, replacement);
}

void FGraphic::collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                               std::vector<PlacedPolygon>& out) {
    if (FFrame* frame = frameAt(frameIndex)) {
        frame->collectPolygons(x, y, reducedIndex(frameIndex), flip, matrix, out);
    }
}

void FMovieClip::init(int x, int y, int frameIndex, int flip, GLMatrix* matrix) {
    if (frameIndex == 0 && initPlan.run(*this, x, y, flip, matrix))
        return;
    if (FFrame* frame = frameAt(frameIndex)) {
        frame->init(x, y, reducedIndex(frameIndex), flip, matrix);
    }
}

void FMovieClip::draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                      SP_PROPERTY property) {
    FFrame* frame = frameAt(frameIndex);
    if (frame == nullptr)
        return;
    frame->draw(x, y, frameIndex, flip, matrix, property);
    setItemPosition(x, y, matrix);
}

void FMovieClip::countQuads(int frameIndex, int blend) {
    if (FFrame* frame = frameAt(frameIndex))
        frame->countQuads(frameIndex, blend);
}

bool FMovieClip::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                             BoxCollide* other) {
    FFrame* frame = frameAt(frameIndex);
    return frame != nullptr && frame->isCollision(x, y, frameIndex, flip, matrix, other);
}

bool FMovieClip::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                             FSprite* other) {
    FFrame* frame = frameAt(frameIndex);
    return frame != nullptr && frame->isCollision(x, y, frameIndex, flip, matrix, other);
}

void FMovieClip::changeItem(int itemId, FItem* replacement) {
    for (FFrame* frame : frames) frame->changeItem(itemId, replacement);
}

void FMovieClip::collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                                 std::vector<PlacedPolygon>& out) {
    if (FFrame* frame = frameAt(frameIndex)) {
        frame->collectPolygons(x, y, frameIndex, flip, matrix, out);
    }
}
