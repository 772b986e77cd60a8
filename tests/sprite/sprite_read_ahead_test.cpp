// Sprite descriptions read and parsed ahead of their first request (SpritePool::prepareSprite):
// the read ahead is silent and makes no texture, and the request gives exactly what loading
// the files as they are at the request gives, whatever happened to them in between.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/Services.h"
#include "fixtures/SpriteFixtures.h"
#include "frame/Language.h"
#include "graphics/TextureGL.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/SpriteList.h"

namespace {

const std::string kFolder = "base/ui/game/board/";
const std::string kDescription = kFolder + "data.ofd";

// The fixture's in-memory files, counting the game's reads and the quiet reads apart.
class CountingFiles : public engine::Files {
public:
    explicit CountingFiles(engine::MemoryFiles& inner) : inner_(inner) {}
    std::string fullPath(const std::string& path) const override { return inner_.fullPath(path); }
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override {
        ++reads[fullPath];
        return inner_.readFile(fullPath);
    }
    std::optional<std::vector<uint8_t>> readFileQuietly(
        const std::string& fullPath) const override {
        ++quietReads[fullPath];
        return inner_.readFileQuietly(fullPath);
    }
    int count(const std::string& path) const { return countIn(reads, path); }
    int quietCount(const std::string& path) const { return countIn(quietReads, path); }
    // The game's reads of anything but the description: the pictures its textures read.
    int pictureReads() const {
        int n = 0;
        for (const auto& [path, times] : reads) {
            if (path != inner_.fullPath(kDescription))
                n += times;
        }
        return n;
    }
    mutable std::map<std::string, int> reads;
    mutable std::map<std::string, int> quietReads;

private:
    int countIn(const std::map<std::string, int>& map, const std::string& path) const {
        auto found = map.find(inner_.fullPath(path));
        return found == map.end() ? 0 : found->second;
    }
    engine::MemoryFiles& inner_;
};

std::vector<uint8_t> descriptionBytes(const assetkit::SpriteDescription& description) {
    engine::MemoryFiles files;
    SpriteFixtures::put(files, kFolder, description);
    return *files.readFile(files.fullPath(kDescription));
}

// What the files under the folder hold at one moment.
enum class Content { Piece, Other, Damaged, Missing };

void putContent(engine::MemoryFiles& files, Content content) {
    switch (content) {
        case Content::Piece:
            SpriteFixtures::put(files, kFolder, SpriteFixtures::pieceSprite());
            break;
        case Content::Other:
            SpriteFixtures::put(files, kFolder,
                                SpriteFixtures::motionSprite({{"s1", 2}, {"fill", 1}, {"s2", 4}}));
            break;
        case Content::Damaged: {
            std::vector<uint8_t> bytes = descriptionBytes(SpriteFixtures::pieceSprite());
            bytes.resize(bytes.size() / 2);
            SpriteFixtures::put(files, kFolder, SpriteFixtures::pieceSprite());
            files.put(kDescription, bytes);
            break;
        }
        case Content::Missing:
            files.remove(kDescription);
            break;
    }
}

// One test's sprite world: English for its length, the fixture's sprite files behind a
// counter of reads, and the log captured.
struct Scene {
    struct English {
        English() : previous(Language::getLanguage()) { Language::setLanguage("en"); }
        ~English() { Language::setLanguage(previous); }
        std::string previous;
    } english;
    ScopedSpriteAssets assets;
    CountingFiles counting{assets.files()};
    engine::ScopedLogCapture capture;
    Scene() { engine::services().files = &counting; }
};

// What a request gave and what it did.
struct Outcome {
    std::vector<std::string> requestLog;
    std::vector<std::string> motionKeys;
    size_t items = 0;
    size_t objects = 0;
    int descriptionReads = 0;
    int pictureReads = 0;
    std::vector<std::string> prepareLog;
    int prepareReads = 0;
    int preparePictureReads = 0;
};

// Requests ui/game/board, optionally prepared first while the files hold `before`; the files
// hold `atRequest` when it is requested.
Outcome request(std::optional<Content> before, Content atRequest) {
    Outcome out;
    {
        Scene scene;
        auto& assets = scene.assets;
        auto& counting = scene.counting;
        auto& capture = scene.capture;
        if (before) {
            putContent(assets.files(), *before);
            SpriteList::prepareGameSprite("board");
            out.prepareLog = capture.log().lines();
            out.prepareReads = counting.count(kDescription);
            out.preparePictureReads = counting.pictureReads();
            capture.log().clear();
        }
        putContent(assets.files(), atRequest);
        counting.reads.clear();
        FSprite* sprite = SpriteList::getGameSprite("board");
        out.requestLog = capture.log().lines();
        out.motionKeys = sprite->getSpriteSoul()->getMotionKeys();
        out.items = sprite->getSpriteSoul()->getItemList().size();
        out.objects = sprite->getSpriteSoul()->getObjectCount();
        out.descriptionReads = counting.count(kDescription);
        out.pictureReads = counting.pictureReads();
        EXPECT_EQ(SpriteList::gamePool->getPreparedCount(), 0u);
    }
    return out;
}

}  // namespace

TEST(SpriteReadAhead, TheReadAheadIsQuietAndTheRequestTakesIt) {
    {
        Scene scene;
        auto& assets = scene.assets;
        auto& counting = scene.counting;
        auto& capture = scene.capture;
        SpriteFixtures::put(assets.files(), kFolder, SpriteFixtures::pieceSprite());
        SpriteList::prepareGameSprite("board");
        SpriteList::prepareGameSprite("board");  // once is enough
        EXPECT_EQ(counting.quietCount(kDescription), 1);
        EXPECT_EQ(counting.count(kDescription), 0);
        EXPECT_EQ(counting.pictureReads(), 0);  // no texture yet
        EXPECT_EQ(SpriteList::gamePool->getPreparedCount(), 1u);
        EXPECT_EQ(SpriteList::gamePool->getSprite("board"), nullptr);

        FSprite* sprite = SpriteList::getGameSprite("board");
        EXPECT_EQ(counting.count(kDescription), 1);  // the request reads the file as ever
        EXPECT_GT(counting.pictureReads(), 0);
        EXPECT_EQ(SpriteList::gamePool->getPreparedCount(), 0u);
        sprite->setMotion("dead");
        EXPECT_EQ(sprite->getCurrentClip(), sprite->getSpriteSoul()->getItem("dead"));
        // A loaded sprite is not prepared again.
        SpriteList::prepareGameSprite("board");
        EXPECT_EQ(counting.quietCount(kDescription), 1);
        EXPECT_TRUE(capture.log().lines().empty());

        // Preparations no request took are dropped.
        SpriteFixtures::put(assets.files(), "base/ui/button/pause/", SpriteFixtures::pieceSprite());
        SpriteList::prepareButtonSprite("pause");
        EXPECT_EQ(SpriteList::buttonPool->getPreparedCount(), 1u);
        SpriteList::forgetPreparedSprites();
        EXPECT_EQ(SpriteList::buttonPool->getPreparedCount(), 0u);
        EXPECT_EQ(SpriteList::getButtonSprite("pause")->getSpriteSoul()->getItemList().size(),
                  sprite->getSpriteSoul()->getItemList().size());
    }
}

// Prepared or not, and whatever the files held when they were read ahead, a request gives
// what the files hold at the request, with the same log lines and the same picture reads; the
// read ahead itself logs nothing and reads no picture.
TEST(SpriteReadAhead, ARequestGivesWhatTheFilesHoldThen) {
    struct Case {
        const char* what;
        Content before;
        Content atRequest;
    };
    const Case cases[] = {
        {"unchanged", Content::Piece, Content::Piece},
        {"rewritten in between", Content::Piece, Content::Other},
        {"removed in between", Content::Piece, Content::Missing},
        {"damaged in between", Content::Piece, Content::Damaged},
        {"missing throughout", Content::Missing, Content::Missing},
        {"damaged throughout", Content::Damaged, Content::Damaged},
        {"mended in between", Content::Damaged, Content::Piece},
        {"written in between", Content::Missing, Content::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome plain = request(std::nullopt, c.atRequest);
        const Outcome ahead = request(c.before, c.atRequest);
        EXPECT_TRUE(ahead.prepareLog.empty());
        EXPECT_EQ(ahead.prepareReads, 0);
        EXPECT_EQ(ahead.preparePictureReads, 0);
        EXPECT_EQ(ahead.requestLog, plain.requestLog);
        EXPECT_EQ(ahead.motionKeys, plain.motionKeys);
        EXPECT_EQ(ahead.items, plain.items);
        EXPECT_EQ(ahead.objects, plain.objects);
        EXPECT_EQ(ahead.descriptionReads, plain.descriptionReads);
        EXPECT_EQ(ahead.pictureReads, plain.pictureReads);
    }
    // The cases tell apart what they should.
    EXPECT_NE(request(std::nullopt, Content::Other).motionKeys,
              request(std::nullopt, Content::Piece).motionKeys);
    EXPECT_FALSE(request(std::nullopt, Content::Damaged).requestLog.empty());
    EXPECT_EQ(request(std::nullopt, Content::Damaged).items, 0u);
}
