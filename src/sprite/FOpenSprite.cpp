// Sprite folder loading: the three sections of "data.ofd", checked as they are read, then the
// packed images the picture records name.
#include "sprite/FOpenSprite.h"

#include <cmath>
#include <map>
#include <unordered_map>

#include "data/InputStream.h"
#include "engine/Files.h"
#include "engine/Services.h"
#include "engine/Log.h"
#include "graphics/TextureGL.h"
#include "sprite/BoxCollide.h"
#include "sprite/FFrame.h"
#include "sprite/FSpriteSoul.h"

// Turns the bytes of a sprite description into a tree of items, frames and polygons, and hands
// that tree to a soul. Parsing fills static lists shared by the loading steps: one list owns the
// created nodes, while the item table, the id index and the picture list only point at them. The
// steps must follow file order, because frame lists and picture records find their items through
// the index that the item table fills. A step that refuses the input records a reason and answers
// false or null, which stops the steps after it. The lists are moved out at the end of a parse,
// and a second stage creates textures and builds the soul, or an empty one after a refusal.
std::vector<FItem*> FOpenSprite::itemList;
std::vector<ParsedSprite::Picture> FOpenSprite::pictureList;
std::unordered_map<int, FItem*> FOpenSprite::itemIndex;
std::vector<std::unique_ptr<FObject>> FOpenSprite::recoverList;
std::string FOpenSprite::pictureFolder;
std::string FOpenSprite::error;
std::string FOpenSprite::lastError;

namespace {

// These minima let a count be judged before its records are read. They are lower bounds for
// records of varying length: an item needs at least 7 bytes, because even an empty name has its
// 2-byte length.
constexpr int kItemRecordMinBytes = 1 + 4 + 2;     // type, id, empty name
constexpr int kFrameEntryMinBytes = 4 + 4;         // item id, frame count
constexpr int kFrameMinBytes = 4 + 4;              // frame item count, polygon count
constexpr int kPolygonMinBytes = 4 + 4;            // kind, vertex count
constexpr int kVertexBytes = 4 + 4;                // x, y
constexpr int kPictureRecordMinBytes = 4 + 1 + 2;  // item id, flag, empty source

std::string at(const InputStream& in) {
    return " (at byte " + std::to_string(in.getPosition()) + ")";
}

}  // namespace

// Keeps the first reason, so the most specific message survives when outer steps fail as a
// consequence. It answers false so that a step can refuse and return in one statement.
bool FOpenSprite::fail(const std::string& reason) {
    if (error.empty())
        error = reason;
    return false;
}

// Call this directly after reading the count, because a failed stream is taken to mean that the
// count itself was cut short. Passing it bounds the reservations and loops that follow by the size
// of the input.
bool FOpenSprite::checkCount(InputStream& in, int count, int minBytesEach, const char* what) {
    if (in.failed())
        return fail(std::string("the count of ") + what + " is cut short" + at(in));
    if (count < 0) {
        return fail(std::string("the count of ") + what + " is negative (" + std::to_string(count) +
                    ")" + at(in));
    }
    // The product is taken in 64 bits, since a large count times 33 would overflow an int. With
    // 100 bytes left, 3 frame items (99 bytes) pass and 4 (132 bytes) are refused.
    if (static_cast<int64_t>(count) * minBytesEach > in.remaining()) {
        return fail(std::string("the count of ") + what + " (" + std::to_string(count) +
                    ") is larger than the " + std::to_string(in.remaining()) +
                    " bytes left can hold" + at(in));
    }
    return true;
}

FSpriteSoul* FOpenSprite::load(const std::string& folder) {
    return load(folder, folder);
}

FSpriteSoul* FOpenSprite::load(const std::string& descriptionFolder, const std::string& pictures) {
    const std::string path = descriptionFolder + kDescriptionName;
    InputStream in;
    if (!in.open(path)) {
        // The stream has logged the missing file; an empty soul draws nothing.
        lastError.clear();
        return new FSpriteSoul();
    }
    return load(in.bytes(), pictures, path);
}

FSpriteSoul* FOpenSprite::load(const std::vector<uint8_t>& description, const std::string& pictures,
                               const std::string& name) {
    return finish(parse(description, pictures), name);
}

ParsedSprite FOpenSprite::parse(const std::vector<uint8_t>& description,
                                const std::string& pictures) {
    // The loading steps are public and can leave nodes behind when called on their own, so each
    // parse starts from empty lists.
    clearTempData();
    error.clear();
    pictureFolder = pictures;
    InputStream in;
    in.open(description);
    // The order matters: ids resolve only once the table is read, and the nesting check reads no
    // bytes but needs the finished frame lists. Evaluation stops at the first refusal, so no
    // picture is recorded for a tree that nests too deeply.
    const bool ok =
        loadItemList(in) && loadItemListFrame(in) && checkNesting() && loadItemListPixel(in);
    ParsedSprite parsed;
    // The results move out even after a refusal, because the pictures recorded so far point at
    // items that must stay alive until finish has used them.
    parsed.items = std::move(itemList);
    parsed.objects = std::move(recoverList);
    parsed.pictures = std::move(pictureList);
    if (!ok)
        parsed.error = error;
    itemList.clear();  // moved-from vectors are valid but unspecified
    recoverList.clear();
    pictureList.clear();
    // The id index still points at nodes the result now owns, so it is emptied too. The owning
    // list is already empty here, so no node is deleted.
    clearTempData();
    return parsed;
}

FSpriteSoul* FOpenSprite::finish(ParsedSprite parsed, const std::string& name) {
    // This runs before the error is looked at, so a refused parse still gets textures for the
    // pictures recorded ahead of the refusal.
    for (ParsedSprite::Picture& picture : parsed.pictures) {
        // Source and path are separate strings, so moving one while reading the other in the same
        // expression does not depend on evaluation order.
        auto* pixel = new FPixel(std::move(picture.source), new TextureGL(picture.path));
        parsed.objects.emplace_back(pixel);
        picture.item->setPixel(pixel);
    }
    // Assigned on success as well, which clears the reason left by an earlier refused load.
    lastError = parsed.error;
    if (!parsed.error.empty()) {
        engine::logFormat("sprite", "sprite load failed: %s: %s", name.c_str(),
                          parsed.error.c_str());
        // Deletes the nodes and the pixels just added. The item and picture pointers still in the
        // parse dangle from here on and must not be used.
        parsed.objects.clear();
        return new FSpriteSoul();
    }
    // The soul receives the item table as plain pointers together with the list that owns them, so
    // the two must travel together.
    return new FSpriteSoul(std::move(parsed.items), std::move(parsed.objects));
}

// Shares the static lists with every load, so it must not run in the middle of one. It leaves the
// last load's reason untouched, because only the loading paths write that.
std::unique_ptr<PreparedSprite> FOpenSprite::prepare(const std::string& folder) {
    engine::Files& files = engine::files();
    std::optional<std::vector<uint8_t>> bytes =
        files.readFileQuietly(files.fullPath(folder + kDescriptionName));
    if (!bytes || bytes->empty())
        return nullptr;
    auto prepared = std::make_unique<PreparedSprite>();
    prepared->parsed = parse(*bytes, folder);
    // Returning here destroys the preparation and with it the nodes parsed before the refusal.
    if (!prepared->parsed.error.empty())
        return nullptr;
    prepared->folder = folder;
    prepared->bytes = std::move(*bytes);
    return prepared;
}

FSpriteSoul* FOpenSprite::load(const std::string& folder,
                               std::unique_ptr<PreparedSprite> prepared) {
    // Folders are compared as exact text, so two spellings of one folder fall back to a plain
    // load.
    if (!prepared || prepared->folder != folder)
        return load(folder);
    const std::string path = folder + kDescriptionName;
    InputStream in;
    if (!in.open(path)) {
        // A file that cannot be opened does not count as a refusal, so the last reason ends up
        // empty.
        lastError.clear();
        return new FSpriteSoul();
    }
    // The whole content is compared, so a file changed since the preparation is parsed afresh and
    // the prepared nodes are deleted with their holder.
    if (in.bytes() != prepared->bytes)
        return load(in.bytes(), folder, path);
    return finish(std::move(prepared->parsed), path);
}

bool FOpenSprite::loadItemList(InputStream& in) {
    const int count = in.readInt();
    if (!checkCount(in, count, kItemRecordMinBytes, "items"))
        return false;
    for (int i = 0; i < count; ++i) {
        const int type = in.readChar();
        const int id = in.readInt();
        std::string name = in.readUTF();
        // Checked before the type is used, so values from a truncated record never choose a class.
        if (in.failed())
            return fail("item record " + std::to_string(i) + " is cut short" + at(in));
        FItem* item = nullptr;
        // A skipped record creates no item and enters no index. A later entry naming its id is
        // therefore refused, unless another item has the same id.
        switch (type) {
            case FItem::TYPE_ITEM:
                item = new FBitmap(id, std::move(name));
                break;
            case FItem::TYPE_GRAPHIC:
                item = new FGraphic(id, std::move(name));
                break;
            case FItem::TYPE_MOVIE_CLIP:
                item = new FMovieClip(id, std::move(name));
                break;
            default:
                continue;  // an unknown kind is read and skipped
        }
        // Ownership is taken first; the item table then keeps only a plain pointer.
        addRecoverList(item);
        addItemList(item);
    }
    return true;
}

bool FOpenSprite::loadItemListFrame(InputStream& in) {
    const int count = in.readInt();
    if (!checkCount(in, count, kFrameEntryMinBytes, "frame lists"))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!loadItemFrame(in))
            return false;
    }
    return true;
}

bool FOpenSprite::loadItemFrame(InputStream& in) {
    const int id = in.readInt();
    if (in.failed())
        return fail("a frame list entry is cut short" + at(in));
    // When several items share an id, the lookup gives the first one, so the later ones receive no
    // frames from the file.
    FItem* item = getItemList(id);
    if (item == nullptr) {
        return fail("a frame list is given to item id " + std::to_string(id) +
                    ", which the item table does not define" + at(in));
    }
    // The item gets its frames only once the whole list has been read. On a refusal this vector
    // drops plain pointers, and the frames stay owned by the current load.
    std::vector<FFrame*> frames;
    if (!loadFrameList(in, frames))
        return false;
    item->setFrameList(std::move(frames));
    return true;
}

bool FOpenSprite::loadFrameList(InputStream& in, std::vector<FFrame*>& frames) {
    const int count = in.readInt();
    if (!checkCount(in, count, kFrameMinBytes, "frames"))
        return false;
    frames.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FFrame* frame = loadFrame(in);
        if (frame == nullptr)
            return false;
        frames.push_back(frame);
    }
    return true;
}

FFrame* FOpenSprite::loadFrame(InputStream& in) {
    std::vector<FFrameItem*> frameItems;
    if (!loadFrameItemList(in, frameItems))
        return nullptr;
    const int polygons = in.readInt();
    if (!checkCount(in, polygons, kPolygonMinBytes, "polygons"))
        return nullptr;
    // The box is not a node of the load's owning list, so a unique_ptr holds it until the frame
    // data takes it. A refused polygon then deletes the box on the way out. A frame with no
    // polygons still gets an empty box.
    auto box = std::make_unique<BoxCollide>();
    for (int i = 0; i < polygons; ++i) {
        CollideBase* shape = loadPolygon(in);
        if (shape == nullptr)
            return nullptr;
        box->addCollideList(shape);
    }
    auto* data = new FFrameData(box.release());
    addRecoverList(data);
    auto* frame = new FFrame(std::move(frameItems), data);
    addRecoverList(frame);
    return frame;
}

// Each record has a fixed size: three ints (12 bytes), nine single-byte values (9) and three
// floats (12) make the 33 of kFrameItemBytes. Adding or removing a field means changing that
// constant too.
bool FOpenSprite::loadFrameItemList(InputStream& in, std::vector<FFrameItem*>& frameItems) {
    const int count = in.readInt();
    if (!checkCount(in, count, kFrameItemBytes, "frame items"))
        return false;
    frameItems.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int id = in.readInt();
        const int dx = in.readInt();
        const int dy = in.readInt();
        const int blend = in.readChar();
        const int alpha = in.readChar();
        const int red = in.readChar();
        const int green = in.readChar();
        const int blue = in.readChar();
        const int deltaAlpha = in.readChar();
        const int deltaRed = in.readChar();
        const int deltaGreen = in.readChar();
        const int deltaBlue = in.readChar();
        const float rotation = in.readFloat();
        const float scaleX = in.readFloat();
        const float scaleY = in.readFloat();
        if (in.failed())
            return fail("a frame item is cut short" + at(in));
        // The whole table has been read by now, so an item may refer to one defined later, or to
        // the very clip being loaded. Such loops are caught afterwards by checkNesting.
        FItem* item = getItemList(id);
        if (item == nullptr) {
            return fail("a frame item names item id " + std::to_string(id) +
                        ", which the item table does not define" + at(in));
        }
        // A NaN or infinity would spread through every transform computed from it, so it is
        // stopped here, where the item can still be named.
        if (!std::isfinite(rotation) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
            return fail("a frame item of item id " + std::to_string(id) +
                        " has a rotation or scale that is not a finite number" + at(in));
        }
        auto* data = new FFrameItemData();
        addRecoverList(data);
        data->setDX(dx);
        data->setDY(dy);
        data->setBlend(blend);
        // Colour factors are stored in hundredths: 100 becomes 1.0 and 50 becomes 0.5. The four
        // deltas below are passed on as read, without this division.
        data->setAlpha(static_cast<float>(alpha / 100.0));
        data->setRed(static_cast<float>(red / 100.0));
        data->setGreen(static_cast<float>(green / 100.0));
        data->setBlue(static_cast<float>(blue / 100.0));
        data->setDeltaAlpha(deltaAlpha);
        data->setDeltaRed(deltaRed);
        data->setDeltaGreen(deltaGreen);
        data->setDeltaBlue(deltaBlue);
        data->setRotateZ(rotation);
        data->setScaledX(scaleX);
        data->setScaledY(scaleY);
        auto* frameItem = new FFrameItem(item, data);
        addRecoverList(frameItem);
        frameItems.push_back(frameItem);
    }
    return true;
}

CollideBase* FOpenSprite::loadPolygon(InputStream& in) {
    const int kind = in.readInt();
    const int count = in.readInt();
    if (!checkCount(in, count, kVertexBytes, "polygon vertices"))
        return nullptr;
    // Negative counts were refused above, so this catches 0 and 1. Two vertices, a single segment,
    // are accepted.
    if (count < 2) {
        fail("a polygon has " + std::to_string(count) + " vertices; at least 2 are needed" +
             at(in));
        return nullptr;
    }
    std::vector<Vec2> vertices;
    vertices.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int vx = in.readInt();
        const int vy = in.readInt();
        // Whole numbers convert to float exactly up to 16777216 in magnitude; beyond that,
        // coordinates may be rounded.
        vertices.emplace_back(static_cast<float>(vx), static_cast<float>(vy));
    }
    if (in.failed()) {
        fail("a polygon is cut short" + at(in));
        return nullptr;
    }
    return new PolygonCollide(kind, std::move(vertices));
}

// A clip's height is the longest chain of clips below it. If A holds B and B holds only bitmaps, B
// has height 0 and A has height 1.
bool FOpenSprite::checkNesting() {
    // Drawing walks clips inside clips recursively, so a clip that contains itself (or a very
    // deep chain) would never finish. Heights are memoised, so this is linear in the file.
    std::map<const FItem*, int> height;  // -1 while being visited
    // Answers the height of an item, or -1 once a reason has been recorded; each caller passes the
    // -1 straight up.
    struct Walk {
        std::map<const FItem*, int>& height;
        int operator()(const FItem* item, int depth) {
            // The starting clip has depth 0, so a chain of 33 clips (depths 0 to 32) passes and a
            // 34th is refused. This also bounds the recursion of the check itself.
            if (depth > kMaxNesting) {
                fail("clips are nested deeper than " + std::to_string(kMaxNesting) +
                     " levels (item id " + std::to_string(item->getId()) + ")");
                return -1;
            }
            auto found = height.find(item);
            if (found != height.end()) {
                // The mark means the item is on the path being walked, so meeting it again is a
                // loop. A clip reused in separate branches is finished by then and has a height of
                // 0 or more.
                if (found->second < 0) {
                    fail("item id " + std::to_string(item->getId()) + " contains itself");
                    return -1;
                }
                // A finished clip is not walked again, so its known height is added to the present
                // depth. At depth 30, a height of 2 passes and a height of 3 is refused.
                if (depth + found->second > kMaxNesting) {
                    fail("clips are nested deeper than " + std::to_string(kMaxNesting) +
                         " levels (item id " + std::to_string(item->getId()) + ")");
                    return -1;
                }
                return found->second;
            }
            // The mark must be set before descending, or a clip that contains itself would not be
            // recognised as a loop.
            height[item] = -1;
            int tallest = 0;
            for (const FFrame* frame : item->getFrameList()) {
                for (const FFrameItem* frameItem : frame->getFrameItemList()) {
                    FItem* child = frameItem->getItem();
                    if (child->getType() == FItem::TYPE_ITEM)
                        continue;  // bitmaps end a chain
                    const int h = (*this)(child, depth + 1);
                    if (h < 0)
                        return -1;
                    if (h + 1 > tallest)
                        tallest = h + 1;
                }
            }
            height[item] = tallest;
            return tallest;
        }
    } walk{height};
    // Starting from every clip also covers those that no other clip uses. The order of the table
    // does not matter, because heights found earlier are reused.
    for (const FItem* item : itemList) {
        if (item->getType() == FItem::TYPE_ITEM)
            continue;
        if (walk(item, 0) < 0)
            return false;
    }
    return true;
}

bool FOpenSprite::loadItemListPixel(InputStream& in) {
    const int count = in.readInt();
    if (!checkCount(in, count, kPictureRecordMinBytes, "picture records"))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!loadItemPixel(in))
            return false;
    }
    return true;
}

bool FOpenSprite::loadItemPixel(InputStream& in) {
    const int id = in.readInt();
    const bool noPicture = in.readBool();
    const std::string source = in.readUTF();
    if (in.failed())
        return fail("a picture record is cut short" + at(in));
    // The id is checked before the flag is acted on, so even a record without a picture must name
    // a defined item. Its source text, however, is not examined.
    FItem* item = getItemList(id);
    if (item == nullptr) {
        return fail("a picture record names item id " + std::to_string(id) +
                    ", which the item table does not define" + at(in));
    }
    if (noPicture)
        return true;
    std::string path;
    std::string reason;
    if (!picturePath(pictureFolder, source, path, reason))
        return fail(reason + at(in));
    // The texture is created when the load finishes, in this order.
    pictureList.push_back(ParsedSprite::Picture{item, source, std::move(path)});
    return true;
}

// Works on the text alone and does not look at the disk. The output path is written only on
// success, and the reason only on a refusal.
bool FOpenSprite::picturePath(const std::string& folder, const std::string& source,
                              std::string& path, std::string& reason) {
    const std::string quoted = "picture source \"" + source + "\"";
    // The length check also keeps the indexing of the first two characters in range and stops the
    // subtraction of 3 at the end from wrapping around.
    if (source.size() < 3) {
        reason = quoted + " is too short to name a picture";
        return false;
    }
    // A std::string can carry a NUL, but an interface taking a C string would stop there and see a
    // different name from the one checked.
    if (source.find('\0') != std::string::npos) {
        reason = "a picture source holds a NUL byte";
        return false;
    }
    // A letter followed by a colon is refused even without a slash after it, so "C:a.png" counts
    // as absolute.
    const bool drive =
        source.size() >= 2 && source[1] == ':' &&
        ((source[0] >= 'A' && source[0] <= 'Z') || (source[0] >= 'a' && source[0] <= 'z'));
    if (source[0] == '/' || source[0] == '\\' || drive) {
        reason = quoted + " is an absolute path; pictures must lie in the sprite folder";
        return false;
    }
    size_t start = 0;
    // Whole components are compared, so "a/../b.png" is refused while "a..b.png" passes. Both
    // slash kinds separate components. The last component sets start to size + 1, which ends the
    // loop before compare could be given an out-of-range position.
    while (start <= source.size()) {
        size_t end = source.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = source.size();
        if (source.compare(start, end - start, "..") == 0) {
            reason = quoted + " has a \"..\" component; pictures must lie in the sprite folder";
            return false;
        }
        start = end + 1;
    }
    // The last three characters are replaced whatever they are, so "walk/a.png" and "walk/a.jpg"
    // in folder "hero/" both give "hero/walk/a.opd".
    path = folder + source.substr(0, source.size() - 3) + "opd";
    return true;
}

FItem* FOpenSprite::getItemList(int id) {
    auto found = itemIndex.find(id);
    return found != itemIndex.end() ? found->second : nullptr;
}

// Items with a repeated id all stay in the table, in file order, although a lookup by id reaches
// only the first.
void FOpenSprite::addItemList(FItem* item) {
    itemList.push_back(item);
    itemIndex.emplace(item->getId(), item);  // keeps the first item with an id
}

void FOpenSprite::addRecoverList(FObject* object) {
    recoverList.emplace_back(object);
}

const std::vector<FItem*>& FOpenSprite::getItemList() {
    return itemList;
}

const std::vector<std::unique_ptr<FObject>>& FOpenSprite::getRecoverList() {
    return recoverList;
}

// The table, index and picture list hold plain pointers to nodes owned by the recover list, so all
// four are emptied together; clearing only the owner would leave the others dangling.
void FOpenSprite::clearTempData() {
    itemList.clear();
    itemIndex.clear();
    recoverList.clear();
    pictureList.clear();
}
