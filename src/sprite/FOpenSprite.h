// Reader of sprite folders: the description "data.ofd" (item table, frame lists with their
// frame items and collision polygons, picture records) and the packed images it names. The
// result is an FSpriteSoul owning every node the load created.
//
// The reader refuses a description that is damaged: any section cut short, a count larger
// than the bytes left can hold, a frame item or record naming an item id the table does not
// define, a polygon of fewer than two vertices, a value that is not a finite number, clips
// nested into themselves or deeper than kMaxNesting, and picture sources that could reach
// outside the sprite folder (absolute paths, ".." components). The reason is logged with the
// file's name and the game gets an empty soul, which draws nothing. A description that cannot
// be opened also gives an empty soul (the stream logs it).
//
// A load runs in two steps: parse reads and checks the description and creates its nodes but
// no texture and logs nothing; finish then creates the pictures' textures in record order,
// logs a refusal and builds the soul. prepare runs the first step ahead of time (on a loading
// screen's spare update), quietly, and keeps the bytes it parsed: a load handed that
// preparation reads the file as it always does and takes the parsed nodes only when the bytes
// read are the same, so what it gives is always what the file holds when it is loaded.
//
// Not reentrant: one load at a time, on the GL thread.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sprite/FObject.h"

class CollideBase;
class FFrame;
class FFrameItem;
class FSpriteSoul;
class InputStream;

// A description parsed but not yet given its pictures.
struct ParsedSprite {
    struct Picture {
        FItem* item;
        std::string source;
        std::string path;
    };
    std::vector<FItem*> items;
    // Every node the parse created (owned until the soul takes them).
    std::vector<std::unique_ptr<FObject>> objects;
    // The picture records that name a picture, in file order, up to a refusal.
    std::vector<Picture> pictures;
    // Why the description is refused; empty when it is not.
    std::string error;
};

// A description read and parsed ahead of its load, with the bytes it was parsed from.
struct PreparedSprite {
    std::string folder;
    std::vector<uint8_t> bytes;
    ParsedSprite parsed;
};

class FOpenSprite {
public:
    static constexpr const char* kDescriptionName = "data.ofd";
    // The deepest chain of clips inside clips a description may hold.
    static constexpr int kMaxNesting = 32;
    // Bytes of one frame item record.
    static constexpr int kFrameItemBytes = 33;

    // folder ends in "/": reads folder + "data.ofd" and the pictures from the same folder.
    static FSpriteSoul* load(const std::string& folder);
    // Reads descriptionFolder + "data.ofd" and takes the pictures from pictureFolder.
    static FSpriteSoul* load(const std::string& descriptionFolder,
                             const std::string& pictureFolder);
    // Reads a description already in memory; `name` is the file name used in log lines.
    static FSpriteSoul* load(const std::vector<uint8_t>& description,
                             const std::string& pictureFolder, const std::string& name);

    // Parses a description in memory without creating textures or logging anything.
    static ParsedSprite parse(const std::vector<uint8_t>& description,
                              const std::string& pictureFolder);
    // Creates the pictures of a parse in record order and builds its soul; a refused parse
    // (after the pictures of the records before the refusal, as a load makes them) is logged
    // under `name` and gives an empty soul.
    static FSpriteSoul* finish(ParsedSprite parsed, const std::string& name);
    // Reads folder + "data.ofd" quietly (engine::Files::readFileQuietly: no log line, no note
    // of a failure) and parses it; null when it cannot be read that way or is refused, which
    // the load then finds and reports as it always does.
    static std::unique_ptr<PreparedSprite> prepare(const std::string& folder);
    // load(folder), taking the prepared nodes when they were prepared for this folder from
    // the bytes the load reads.
    static FSpriteSoul* load(const std::string& folder, std::unique_ptr<PreparedSprite> prepared);

    // The steps of a load, in file order. Each answers false (with the reason kept for the
    // log line) when the description is refused.
    static bool loadItemList(InputStream& in);
    static bool loadItemListFrame(InputStream& in);
    static bool loadItemFrame(InputStream& in);
    static bool loadFrameList(InputStream& in, std::vector<FFrame*>& frames);
    static FFrame* loadFrame(InputStream& in);
    static bool loadFrameItemList(InputStream& in, std::vector<FFrameItem*>& frameItems);
    static CollideBase* loadPolygon(InputStream& in);
    static bool loadItemListPixel(InputStream& in);
    static bool loadItemPixel(InputStream& in);

    // The picture file a source names inside the folder ("a/b.png" -> folder + "a/b.opd").
    // Answers false, with the reason, for a source that is too short, absolute, or has a ".."
    // component.
    static bool picturePath(const std::string& folder, const std::string& source, std::string& path,
                            std::string& reason);

    // The first item with this id among those read so far by the current load, or null.
    static FItem* getItemList(int id);
    static void addItemList(FItem* item);
    // Hands a created node to the current load (owned until the soul takes it).
    static void addRecoverList(FObject* object);
    static const std::vector<FItem*>& getItemList();
    static const std::vector<std::unique_ptr<FObject>>& getRecoverList();
    // Deletes everything the current load created and empties both lists.
    static void clearTempData();

    // Why the last load was refused; empty when it was not.
    static const std::string& getLastError() { return lastError; }

private:
    static bool fail(const std::string& reason);
    static bool checkCount(InputStream& in, int count, int minBytesEach, const char* what);
    static bool checkNesting();

    static std::vector<FItem*> itemList;
    // The picture records of the current parse that name a picture.
    static std::vector<ParsedSprite::Picture> pictureList;
    // Item ids to the first item read with that id.
    static std::unordered_map<int, FItem*> itemIndex;
    static std::vector<std::unique_ptr<FObject>> recoverList;
    static std::string pictureFolder;
    static std::string error;
    static std::string lastError;
};
