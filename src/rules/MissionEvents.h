// The stage's missions: counters of what the player must collect (pieces of a colour,
// timbers, cherries, grass) or score. Each hears the sensor it counts, adds to its count up
// to the target and then ignores the rest, and for everything it counts sends a small flying
// icon from the board to its place on the head-up display. The stage is won when every
// mission accepts.
#pragma once

#include "rules/EventBase.h"

class ObjBase;

class MissionEvent : public EventBase {
public:
    // Where the icon lands, from the event's place on the display (the icon's centre).
    static constexpr int kIconOffset = 30;

    void init(int target);
    // The count moves by n, never above the target nor below 0.
    void incScore(int n);
    void decScore(int n);
    int getCurScore() const { return curScore; }
    int getMaxScore() const { return maxScore; }
    bool acceptEvent() override { return curScore >= maxScore; }
    int getSensor(SensorBase& sensor) override;
    // The object sprite the flying icon shows.
    virtual int getIconSprite() const = 0;

protected:
    // Whether the object named by a dead sensor counts for this mission.
    virtual bool counts(ObjBase* obj) = 0;
    // Sends the flying icon from the object's place to the display.
    void sendIcon(ObjBase* obj);

    int maxScore = 0;
    int curScore = 0;
};

// Pieces of one colour: plain pieces, bombs and line bombs (never the colourful piece).
class MissionColorEvent : public MissionEvent {
public:
    MissionColorEvent(int type, int color, int iconSprite)
        : type(type), color(color), iconSprite(iconSprite) {}
    int getType() override { return type; }
    int getIconSprite() const override { return iconSprite; }
    int getColor() const { return color; }

protected:
    bool counts(ObjBase* obj) override;

private:
    int type;
    int color;
    int iconSprite;
};

class MissionRedEvent : public MissionColorEvent {
public:
    MissionRedEvent() : MissionColorEvent(EVENT_MISSION_RED, 1, 1000) {}
};

class MissionGreenEvent : public MissionColorEvent {
public:
    MissionGreenEvent() : MissionColorEvent(EVENT_MISSION_GREEN, 2, 1001) {}
};

class MissionBlueEvent : public MissionColorEvent {
public:
    MissionBlueEvent() : MissionColorEvent(EVENT_MISSION_BLUE, 3, 1002) {}
};

class MissionYellowEvent : public MissionColorEvent {
public:
    MissionYellowEvent() : MissionColorEvent(EVENT_MISSION_YELLOW, 4, 1003) {}
};

class MissionPurpleEvent : public MissionColorEvent {
public:
    MissionPurpleEvent() : MissionColorEvent(EVENT_MISSION_PURPLE, 5, 1004) {}
};

// Objects of one type: timbers, cherries brought out, grass cleared.
class MissionObjEvent : public MissionEvent {
public:
    MissionObjEvent(int type, int objType, int iconSprite)
        : type(type), objType(objType), iconSprite(iconSprite) {}
    int getType() override { return type; }
    int getIconSprite() const override { return iconSprite; }

protected:
    bool counts(ObjBase* obj) override;

private:
    int type;
    int objType;
    int iconSprite;
};

class MissionTimberEvent : public MissionObjEvent {
public:
    MissionTimberEvent();
};

class MissionCherryEvent : public MissionObjEvent {
public:
    MissionCherryEvent();
    // The cherry mission's own names for its count and target.
    int getCherry() const { return curScore; }
    int getMaxCherry() const { return maxScore; }
};

class MissionGrassEvent : public MissionObjEvent {
public:
    MissionGrassEvent();
};

// Points: every score sensor adds its score and bonus, up to the target.
class MissionScoreEvent : public MissionEvent {
public:
    static constexpr int kIconSprite = 2008;

    int getType() override { return EVENT_MISSION_SCORE; }
    int getIconSprite() const override { return kIconSprite; }
    int getSensor(SensorBase& sensor) override;

protected:
    bool counts(ObjBase*) override { return false; }
};

// The missions of the stage as a whole.
class Missions {
public:
    // Whether an event type is a mission (3 to 10 and 24).
    static bool isMission(int type);
    // The win condition: every mission of the event list accepts (true without missions).
    static bool isAllAccepted();
};
