// The messages that board objects raise when something worth counting happens (a piece dies,
// points are earned, a move is spent, a combo starts or grows). A sensor is a local value of
// the object that raises it and lives only for its dispatch (SensorControl::activeSencor):
// listeners tell the kinds apart by getType() and copy what they need.
#pragma once

#include <utility>
#include <vector>

class ObjBase;
class GameObjBase;

enum SensorType {
    SENSOR_DEAD = 1,
    SENSOR_SCORE = 2,
    SENSOR_GLASS_SCORE = 3,
    SENSOR_CHERRY_SCORE = 4,
    SENSOR_SOIL_DEAD = 5,
    SENSOR_RESET_COMBO = 6,
    SENSOR_INC_COMBO = 7,
    SENSOR_GOLD = 8,
    SENSOR_SWAP = 9,
    SENSOR_SWAP_HAVE_ICE = 10,
    SENSOR_SWAP_NO_ICE = 11,
};

class SensorBase {
public:
    virtual ~SensorBase() = default;
    virtual int getType() = 0;
};

// An object starts dying: a piece begins its removal, grass is cleared, a timber breaks.
class DeadSensor : public SensorBase {
public:
    explicit DeadSensor(ObjBase* obj) : obj(obj) {}
    int getType() override { return SENSOR_DEAD; }
    ObjBase* obj;
};

// Points earned at an object: `score` is the match's own score, `bonus` the second one
// (broken ice, a cherry brought out, a special piece made by a bullet).
class ScoreSensor : public SensorBase {
public:
    ScoreSensor(int score, int bonus, ObjBase* obj) : score(score), bonus(bonus), obj(obj) {}
    int getType() override { return SENSOR_SCORE; }
    int score;
    int bonus;
    ObjBase* obj;
};

// Kinds that exist for the stage rules but that no board object raises.
class GlassScoreSensor : public SensorBase {
public:
    int getType() override { return SENSOR_GLASS_SCORE; }
};

class CherryScoreSensor : public SensorBase {
public:
    int getType() override { return SENSOR_CHERRY_SCORE; }
};

class SoilDeadSensor : public SensorBase {
public:
    int getType() override { return SENSOR_SOIL_DEAD; }
};

// The player starts a swap: the combo count of the previous move ends.
class ResetComboSensor : public SensorBase {
public:
    int getType() override { return SENSOR_RESET_COMBO; }
};

// A falling or rolling piece landed in a match: the combo grows.
class IncComboSensor : public SensorBase {
public:
    int getType() override { return SENSOR_INC_COMBO; }
};

class GoldSensor : public SensorBase {
public:
    explicit GoldSensor(int amount = 1) : amount(amount) {}
    int getType() override { return SENSOR_GOLD; }
    int amount;
};

// A swap has been carried out: one move is spent.
class SwapSensor : public SensorBase {
public:
    int getType() override { return SENSOR_SWAP; }
};

// A player swap has been carried out, with the match lists of its two pieces (the ice rule
// reads them).
class SwapHaveIceSensor : public SensorBase {
public:
    SwapHaveIceSensor(std::vector<GameObjBase*> listA, std::vector<GameObjBase*> listB)
        : listA(std::move(listA)), listB(std::move(listB)) {}
    int getType() override { return SENSOR_SWAP_HAVE_ICE; }
    std::vector<GameObjBase*> listA;
    std::vector<GameObjBase*> listB;
};

class SwapNoIceSensor : public SensorBase {
public:
    int getType() override { return SENSOR_SWAP_NO_ICE; }
};
