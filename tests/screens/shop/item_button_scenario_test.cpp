// The game screen's item buttons (hammer, shovel, storm) and the aiming overlay, in the whole
// application through the runtime's touch path: a button of an item the player lacks opens the
// item shop, an owned one opens the overlay over a game that keeps running; the overlay spends
// one item only when it took effect (never on a stone, never for a storm aimed outside the
// board's band); once the stage is decided the buttons and the overlay use nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "board/ObjControl.h"
#include "data/ItemDB.h"
#include "engine/Audio.h"
#include "game/Game.h"
#include "game/GameItemSlot.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "screens/AppFixture.h"
#include "screens/Cover.h"
#include "screens/StageInfo.h"
#include "screens/Teach.h"
#include "screens/WorldMap.h"
#include "screens/shop/BuyItem.h"
#include "screens/shop/Item.h"
#include "screens/shop/ShowItem.h"
#include "testkit/FixtureTree.h"
#include "ui/OuiButton.h"

namespace {

using simtest::AppWorld;

constexpr int kHammer = 105;
constexpr int kShovel = 106;
constexpr int kStorm = 107;
// The buttons' places on the game screen.
constexpr int kButtonY = 144;
int buttonX(int itemId) {
    return 70 + (itemId - kHammer) * 110;
}
// Cell (1, 1) of the first stage holds a stone in the stone scenario.
constexpr int kStoneRow = 1;
constexpr int kStoneCol = 1;

// The first city's stages, with a stone in one cell of their board.
void putStoneStage(AppFixture& f) {
    assetkit::StageModel s = simtest::treeStage(simtest::kWinnableStage);
    s.events.push_back({19, 0, {AppWorld::kReward}});
    for (auto& piece : s.pieces) {
        if (piece.row == kStoneRow && piece.col == kStoneCol)
            piece.kind = 12;  // stone
    }
    f.files.put("base/data/stage/100.ocg", simtest::stageBytes(s));
}

// From the cover into stage 100 (through its tutorial) until the board is in play and still.
Game* toPlay(AppFixture& f) {
    f.untilTop<Cover>();
    f.tap(320, 145);
    f.untilTop<WorldMap>(5);
    f.tap(AppWorld::kCityX[0], AppWorld::kCityY[0]);
    f.tap(120, 640);
    if (AppFixture::top<StageInfo>() == nullptr)
        return nullptr;
    f.tap(320, 225);
    f.runUntil([] {
        if (AppFixture::top<Teach>() != nullptr)
            return true;
        Game* g = AppFixture::top<Game>();
        return g != nullptr && g->getState() == Game::STATE_PLAYING;
    });
    for (int k = 0; k < 100 && AppFixture::top<Teach>() != nullptr; ++k) f.tap(320, 480);
    f.runUntil([] {
        Game* g = AppFixture::top<Game>();
        return g != nullptr && g->getState() == Game::STATE_PLAYING && g->getStillTime() > 0;
    });
    return AppFixture::top<Game>();
}

Item* slotOf(Game* game, int itemId) {
    for (const auto& slot : game->getItemSlots()) {
        auto* item = dynamic_cast<Item*>(slot.get());
        if (item != nullptr && item->getID() == itemId)
            return item;
    }
    return nullptr;
}

GameObjBase* pieceAt(int row, int col) {
    for (GameObjBase* p : ObjControl::getGameList()) {
        if (!p->isDead() && p->getRow() == row && p->getCol() == col)
            return p;
    }
    return nullptr;
}

int screenX(GameObjBase* p) {
    return p->getX() + p->getMapX();
}
int screenY(GameObjBase* p) {
    return p->getY() + p->getMapY();
}

int blows() {
    int n = 0;
    for (ObjBase* o : ObjControl::getList()) n += o->getType() == OBJ_BLOW;
    return n;
}

int flying() {
    int n = 0;
    for (GameObjBase* p : ObjControl::getGameList()) n += p->getActionType() != ACTION_STAND;
    return n;
}

// The effects played since the last clear, by file name.
std::vector<std::string> sounds(AppFixture& f) {
    std::vector<std::string> out;
    for (const engine::AudioCall& call : f.host->audio().calls()) {
        if (call.kind != engine::AudioCall::PlayEffect)
            continue;
        const size_t slash = call.path.rfind('/');
        out.push_back(slash == std::string::npos ? call.path : call.path.substr(slash + 1));
    }
    return out;
}

// Frames until a sound just played may play again, then forgets what was played.
void quiet(AppFixture& f) {
    f.frames(static_cast<int>(MusicControl::kRepeatMillis * 30 / 1000) + 1);
    f.host->audio().clear();
}

int owned(int itemId) {
    ItemDB::loadRMS();  // what was written, not only what is held
    return ItemDB::getRmsData(itemId)->num;
}

TEST(ItemButton, TheGameShowsTheThreeButtonsAlongTheBottom) {
    AppFixture f;
    Game* game = toPlay(f);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getItemSlots().size(), 3u);
    for (int id : {kHammer, kShovel, kStorm}) {
        Item* item = slotOf(game, id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->getX(), buttonX(id));
        EXPECT_EQ(item->getY(), kButtonY);
        EXPECT_FALSE(item->isSelect());
    }
}

TEST(ItemButton, WithNoneOwnedItOpensTheItemShop) {
    AppFixture f;
    Game* game = toPlay(f);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(owned(kShovel), 0);
    EXPECT_EQ(slotOf(game, kShovel)->markMotion(), "buy");
    f.tap(buttonX(kShovel), kButtonY);
    BuyItem* shop = AppFixture::top<BuyItem>();
    ASSERT_NE(shop, nullptr);
    // The shop sells the shovel: buying one row adds to the shovel's count.
    f.tap(shop->getBuyButton(0)->getX(), shop->getBuyButton(0)->getY());
    EXPECT_EQ(owned(kShovel), 1);
    f.frame();
    EXPECT_EQ(AppFixture::top<Game>(), game);
    EXPECT_EQ(slotOf(game, kShovel)->markMotion(), "1");
}

TEST(ItemButton, WithOneOwnedItOpensTheAimingOverlayOverAGameThatKeepsRunning) {
    AppFixture f;
    Game* game = toPlay(f);
    ASSERT_NE(game, nullptr);
    ItemDB::saveNumRMS(kHammer, 1);
    f.tap(buttonX(kHammer), kButtonY);
    ShowItem* overlay = AppFixture::top<ShowItem>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getItemId(), kHammer);
    EXPECT_TRUE(overlay->isPenetrate());
    // The game beneath is updated every frame: its stillness count keeps growing.
    const int still = game->getStillTime();
    f.frames(5);
    EXPECT_EQ(game->getStillTime(), still + 5 * Game::kStillStep);
    // Closing uses nothing.
    OuiButton* close = overlay->getCloseButton();
    f.tap(close->getX() - 10, close->getY() - 10);
    f.frame();
    EXPECT_EQ(AppFixture::top<Game>(), game);
    EXPECT_EQ(owned(kHammer), 1);
    EXPECT_EQ(blows(), 0);
}

TEST(ItemButton, AHammerOnAStoneOnlySoundsAndAHitTakesExactlyOneHammerAndCloses) {
    AppFixture f(":memory:", false);
    putStoneStage(f);
    f.launch();
    Game* game = toPlay(f);
    ASSERT_NE(game, nullptr);
    ItemDB::saveNumRMS(kHammer, 3);
    EXPECT_EQ(slotOf(game, kHammer)->markMotion(), "3");
    f.tap(buttonX(kHammer), kButtonY);
    ShowItem* overlay = AppFixture::top<ShowItem>();
    ASSERT_NE(overlay, nullptr);

    GameObjBase* stone = pieceAt(kStoneRow, kStoneCol);
    ASSERT_NE(stone, nullptr);
    ASSERT_EQ(stone->getType(), OBJ_STONE);
    quiet(f);
    f.tap(screenX(stone), screenY(stone));
    EXPECT_EQ(sounds(f), std::vector<std::string>{"hammer.mp3"});
    EXPECT_EQ(AppFixture::top<ShowItem>(), overlay);
    EXPECT_EQ(owned(kHammer), 3);
    EXPECT_EQ(blows(), 0);

    GameObjBase* jar = pieceAt(3, 3);
    ASSERT_NE(jar, nullptr);
    ASSERT_EQ(jar->getType(), OBJ_JAR);
    quiet(f);
    f.tap(screenX(jar), screenY(jar));
    EXPECT_EQ(sounds(f), std::vector<std::string>{"hammer.mp3"});
    EXPECT_EQ(owned(kHammer), 2);
    EXPECT_EQ(blows(), 1);
    EXPECT_NE(AppFixture::top<ShowItem>(), overlay);
    EXPECT_EQ(AppFixture::top<Game>(), game);
    // The finger that used the hammer picked no piece to swipe.
    EXPECT_EQ(ObjControl::getTargetObj(), nullptr);
}

TEST(ItemButton, AShovelWithoutAPieceUnderTheFingerOnlySoundsAndOnAPieceStrikesItsRow) {
    AppFixture f;
    Game* game = toPlay(f);
    ASSERT_NE(game, nullptr);
    ItemDB::saveNumRMS(kShovel, 1);
    f.tap(buttonX(kShovel), kButtonY);
    ShowItem* overlay = AppFixture::top<ShowItem>();
    ASSERT_NE(overlay, nullptr);
    quiet(f);
    f.tap(320, 20);  // below the board
    EXPECT_EQ(sounds(f), std::vector<std::string>{"shovel.mp3"});
    EXPECT_EQ(AppFixture::top<ShowItem>(), overlay);
    EXPECT_EQ(owned(kShovel), 1);

    GameObjBase* jar = pieceAt(2, 2);
    ASSERT_NE(jar, nullptr);
    const int mapX = jar->getMapX();
    const int rowY = jar->getY();
    quiet(f);
    f.tap(screenX(jar), screenY(jar));
    EXPECT_EQ(sounds(f), std::vector<std::string>{"shovel.mp3"});
    EXPECT_EQ(owned(kShovel), 0);
    int struck = 0;
    for (ObjBase* o : ObjControl::getList()) {
        if (o->getType() == OBJ_BLOW) {
            ++struck;
            EXPECT_EQ(o->getX(), 580 - mapX);
            EXPECT_EQ(o->getY(), rowY);
        }
    }
    EXPECT_EQ(struck, 1);
    EXPECT_EQ(AppFixture::top<Game>(), game);
}

TEST(ItemButton, AStormAimedOnTheBandsEdgesOnlySoundsAndInsideShufflesOnce) {
    AppFixture f;
    Game* game = toPlay(f);
    ASSERT_NE(game, nullptr);
    ItemDB::saveNumRMS(kStorm, 1);
    f.tap(buttonX(kStorm), kButtonY);
    ShowItem* overlay = AppFixture::top<ShowItem>();
    ASSERT_NE(overlay, nullptr);
    for (int y : {ShowItem::kStormLow, ShowItem::kStormHigh}) {
        SCOPED_TRACE(y);
        quiet(f);
        f.tap(320, y);
        EXPECT_EQ(sounds(f), std::vector<std::string>{"storm.mp3"});
        EXPECT_EQ(AppFixture::top<ShowItem>(), overlay);
        EXPECT_EQ(owned(kStorm), 1);
        EXPECT_EQ(blows(), 0);
        EXPECT_EQ(flying(), 0);
    }
    quiet(f);
    f.tap(320, ShowItem::kStormLow + 1);
    EXPECT_EQ(sounds(f), std::vector<std::string>{"storm.mp3"});
    EXPECT_EQ(owned(kStorm), 0);
    EXPECT_EQ(blows(), 1);
    EXPECT_GT(flying(), 0);
    f.frame();
    EXPECT_EQ(AppFixture::top<Game>(), game);
    EXPECT_EQ(slotOf(game, kStorm)->markMotion(), "buy");
}

TEST(ItemButton, TheMarkShowsTheCountUpToNine) {
    AppFixture f;
    Game* game = toPlay(f);
    ASSERT_NE(game, nullptr);
    struct Case {
        int owned;
        const char* mark;
    };
    for (const Case& c : {Case{0, "buy"}, Case{-1, "buy"}, Case{1, "1"}, Case{8, "8"}, Case{9, "9"},
                          Case{12, "9"}}) {
        ItemDB::saveNumRMS(kShovel, c.owned);
        EXPECT_EQ(slotOf(game, kShovel)->markMotion(), c.mark) << c.owned;
    }
}

// Decides the stage in play: every mission completed, or every swap used.
void decide(bool won) {
    for (EventBase* event : EventControl::getEventList()) {
        if (won && Missions::isMission(event->getType())) {
            auto* mission = static_cast<MissionEvent*>(event);
            mission->incScore(mission->getMaxScore());
        }
    }
    if (!won) {
        auto* swaps = static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP));
        swaps->decSwap(swaps->getMaxSwap() - swaps->getCurSwap());
    }
}

TEST(ItemButton, OnceTheStageIsDecidedTouchUpsOnTheButtonsOpenNothing) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        AppFixture f;
        Game* game = toPlay(f);
        ASSERT_NE(game, nullptr);
        ItemDB::saveNumRMS(kStorm, 1);
        ItemDB::saveNumRMS(kHammer, 0);
        // A finger put down on the storm before the end and lifted after it, then a tap on
        // the hammer (none owned) after the end.
        const float stormX = static_cast<float>(buttonX(kStorm));
        f.runtime->touchDown(stormX, kButtonY);
        decide(won);
        f.runtime->touchUp(stormX, kButtonY);
        EXPECT_EQ(AppFixture::top<Game>(), game);
        const float hammerX = static_cast<float>(buttonX(kHammer));
        f.runtime->touchDown(hammerX, kButtonY);
        f.runtime->touchUp(hammerX, kButtonY);
        EXPECT_EQ(AppFixture::top<Game>(), game);
        f.frame();
        EXPECT_EQ(AppFixture::top<ShowItem>(), nullptr);
        EXPECT_EQ(AppFixture::top<BuyItem>(), nullptr);
        EXPECT_EQ(owned(kStorm), 1);
        EXPECT_EQ(flying(), 0);
    }
}

TEST(ItemButton, AnOverlayOpenWhenTheStageIsDecidedUsesNothing) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        AppFixture f;
        Game* game = toPlay(f);
        ASSERT_NE(game, nullptr);
        ItemDB::saveNumRMS(kStorm, 1);
        f.tap(buttonX(kStorm), kButtonY);
        ShowItem* overlay = AppFixture::top<ShowItem>();
        ASSERT_NE(overlay, nullptr);
        quiet(f);
        decide(won);
        f.runtime->touchDown(320, 500);
        f.runtime->touchUp(320, 500);
        EXPECT_EQ(AppFixture::top<ShowItem>(), overlay);
        EXPECT_FALSE(overlay->isClosed());
        EXPECT_EQ(owned(kStorm), 1);
        EXPECT_EQ(blows(), 0);
        EXPECT_EQ(flying(), 0);
        EXPECT_TRUE(sounds(f).empty());
    }
}

}  // namespace
