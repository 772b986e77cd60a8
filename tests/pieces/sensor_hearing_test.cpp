// What each kind of board object hears. The sensor dispatch offers an object only the sensors
// it says it hears (ObjBase::hears), so a kind must really ignore every other sensor, in every
// state it can be in: with and without ice, next to the dying piece, on top of it. And an
// object that starts hearing in the middle of a dispatch hears it at its turn, as the walk of
// the whole registry did.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/ObjControl.h"
#include "fixtures/ObstacleFixtures.h"
#include "pieces/buffs/Buff.h"
#include "pieces/buffs/IceBuff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/Timber1.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "sprite/FSprite.h"

namespace {

void describeSprite(std::ostringstream& out, const FSprite* sprite) {
    if (sprite != nullptr)
        out << " " << sprite->getMotion() << "@" << sprite->getFrameIndex();
}

// Everything a sensor could change on this board: the layout (time bomb countdowns, grass
// layers), every object's place, state, action, sprite and buffs, the object count, and the
// sensors raised so far.
std::string boardState(ObstacleBoard& board) {
    std::ostringstream out;
    out << board.layout() << "objects " << ObjControl::getObjCount() << " sensors "
        << board.fixture.sensors().entries.size() << "\n";
    for (ObjBase* obj : ObjControl::getList()) {
        out << obj->getID() << " t" << obj->getType() << " d" << obj->isDead() << " " << obj->getX()
            << "," << obj->getY() << " " << obj->getRow() << "," << obj->getCol();
        describeSprite(out, obj->getSprite());
        if (obj->getType() == OBJ_TIMBER1)
            out << " timber " << static_cast<Timber1*>(obj)->getTimberState();
        if (obj->getType() == OBJ_GRASS)
            out << " grass " << static_cast<GrassObj*>(obj)->getGrassState();
        if (auto* piece = dynamic_cast<GameObjBase*>(obj)) {
            out << " a" << piece->getActionType() << " c" << piece->getColor();
            for (Buff* buff : piece->getBuffList()) {
                out << " buff" << buff->getType() << (buff->isDead() ? "x" : "");
                describeSprite(out, buff->getSprite());
            }
        }
        out << "\n";
    }
    return out.str();
}

// The sensor of `type` raised about `subject`; null for a type no sensor has.
std::unique_ptr<SensorBase> sensorOf(int type, GameObjBase* subject) {
    switch (type) {
        case SENSOR_DEAD:
            return std::make_unique<DeadSensor>(subject);
        case SENSOR_SCORE:
            return std::make_unique<ScoreSensor>(30, IceBuff::kScore, subject);
        case SENSOR_GLASS_SCORE:
            return std::make_unique<GlassScoreSensor>();
        case SENSOR_CHERRY_SCORE:
            return std::make_unique<CherryScoreSensor>();
        case SENSOR_SOIL_DEAD:
            return std::make_unique<SoilDeadSensor>();
        case SENSOR_RESET_COMBO:
            return std::make_unique<ResetComboSensor>();
        case SENSOR_INC_COMBO:
            return std::make_unique<IncComboSensor>();
        case SENSOR_GOLD:
            return std::make_unique<GoldSensor>(3);
        case SENSOR_SWAP:
            return std::make_unique<SwapSensor>();
        case SENSOR_SWAP_HAVE_ICE:
            return std::make_unique<SwapHaveIceSensor>(std::vector<GameObjBase*>{subject},
                                                       std::vector<GameObjBase*>{});
        case SENSOR_SWAP_NO_ICE:
            return std::make_unique<SwapNoIceSensor>();
        default:
            return nullptr;
    }
}

// Hands `obj` the sensor of `type` raised about `subject`.
void offer(ObjBase* obj, int type, GameObjBase* subject) {
    const std::unique_ptr<SensorBase> sensor = sensorOf(type, subject);
    ASSERT_NE(sensor, nullptr) << "no sensor of type " << type;
    obj->getSensor(*sensor);
}

constexpr int kLastSensorType = SENSOR_SWAP_NO_ICE;

}  // namespace

// Every kind the stages place, iced and not, with a timber over a piece, entrances and doors,
// and a piece dying so that its effects are on the board too. Each sensor an object does not
// hear is handed to it directly, about every piece of the board (the neighbours, the piece
// under a timber, the object itself), and nothing may change.
TEST(SensorHearing, EveryKindIgnoresTheSensorsItDoesNotHear) {
    ObstacleBoard board;
    board.build({
        "r. g. b. y. p. g.",
        "G2 SS CC BB g5 r.",
        "b. r* r- r| @@ y.",
        "y. p. g. r. b. p.",
    });
    board.placeTimber(2, 1, 2);
    board.placeTimber(1, 1, 3);
    board.placeEmitter(OBJ_GAME_OBJ_EMITTER, 4, 1);
    board.placeEmitter(OBJ_IN_DOOR, 1, 5, 1);
    board.placeEmitter(OBJ_OUT_DOOR, 4, 6, 1);
    board.placeEmitter(OBJ_CHERRY_DOOR, 1, 6);
    // Ice on a plain piece, on special pieces, on the cherry and on the time bomb.
    for (const auto& [row, col] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {2, 5}, {3, 3}, {3, 5}, {4, 4}}) {
        board.addIce(row, col);
    }
    // A dying piece leaves its effects (particles, score text) on the board.
    board.at(1, 6)->getHurt(30, 0);
    board.fixture.frame();
    board.fixture.frame();

    const std::vector<GameObjBase*> subjects = ObjControl::getGameList();
    const std::vector<ObjBase*> objects = ObjControl::getList();
    ASSERT_GT(objects.size(), subjects.size()) << "the board holds effects and emitters too";
    const std::string before = boardState(board);
    int offered = 0;
    for (ObjBase* obj : objects) {
        for (int type = SENSOR_DEAD; type <= kLastSensorType; ++type) {
            if (obj->hears(type))
                continue;
            for (GameObjBase* subject : subjects) {
                offer(obj, type, subject);
                ++offered;
                ASSERT_EQ(boardState(board), before)
                    << "object " << obj->getID() << " of type " << obj->getType()
                    << " acted on sensor " << type << " about piece " << subject->getID()
                    << " though it does not hear it";
            }
        }
    }
    EXPECT_GT(offered, 0);
}

// The hearing follows the ice: a plain piece hears deaths only while it holds ice, a grass,
// black sprite and timber always hear deaths, a time bomb always hears swaps.
TEST(SensorHearing, APieceHearsDeathsExactlyWhileItHoldsIce) {
    ObstacleBoard board;
    board.build({"r. g. G1 BB r5"});
    EXPECT_TRUE(board.at(1, 3)->hears(SENSOR_DEAD));
    EXPECT_TRUE(board.at(1, 4)->hears(SENSOR_DEAD));
    EXPECT_TRUE(board.at(1, 5)->hears(SENSOR_SWAP));
    EXPECT_FALSE(board.at(1, 5)->hears(SENSOR_DEAD));

    GameObjBase* plain = board.at(1, 1);
    EXPECT_FALSE(plain->hears(SENSOR_DEAD));
    board.addIce(1, 1);
    EXPECT_TRUE(plain->hears(SENSOR_DEAD));
    EXPECT_FALSE(plain->hears(SENSOR_SCORE));
    // A neighbour's death breaks the ice; the piece still hears while the ice plays its end.
    DeadSensor dead(board.at(1, 2));
    SensorControl::activeSencor(dead);
    EXPECT_TRUE(plain->hears(SENSOR_DEAD));
    for (int k = 0; k < 20 && plain->isHaveBuff(BUFF_ICE); ++k) board.fixture.frame();
    ASSERT_FALSE(plain->isHaveBuff(BUFF_ICE));
    EXPECT_FALSE(plain->hears(SENSOR_DEAD));
    const std::vector<ObjBase*>& listeners = ObjControl::getListeners();
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), plain), 0);
}

// Pieces iced by an earlier listener while a death is being dispatched: the one created after
// that listener hears the death at its turn and thaws; the one created before it had its turn
// already, without ice, and keeps the ice.
TEST(SensorHearing, APieceIcedDuringADispatchHearsItOnlyIfItsTurnIsStillToCome) {
    class Icer : public BareObject {
    public:
        int getSensor(SensorBase& sensor) override {
            if (sensor.getType() == SENSOR_DEAD) {
                for (GameObjBase* piece : {a, b}) piece->addBuff(new IceBuff(piece, 0));
                a = b = nullptr;
            }
            return 0;
        }
        GameObjBase* a = nullptr;
        GameObjBase* b = nullptr;
    };

    ObstacleBoard board;
    board.build({".. .. .."});
    GameObjBase* before = board.fixture.place("r.", 1, 1);
    // Registered between the two neighbours, it hears every sensor.
    auto* icer = new Icer();
    ObjControl::addObj(icer);
    GameObjBase* dying = board.fixture.place("g.", 1, 2);
    GameObjBase* after = board.fixture.place("b.", 1, 3);
    icer->a = before;
    icer->b = after;

    DeadSensor dead(dying);
    SensorControl::activeSencor(dead);
    ASSERT_TRUE(before->isHaveBuff(BUFF_ICE));
    ASSERT_TRUE(after->isHaveBuff(BUFF_ICE));
    EXPECT_NE(before->getBuff(BUFF_ICE)->getSprite()->getMotion(), "dead")
        << "its turn came before it was iced";
    EXPECT_EQ(after->getBuff(BUFF_ICE)->getSprite()->getMotion(), "dead")
        << "iced before its turn, it hears the death and its ice breaks";
}
