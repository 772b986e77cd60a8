// The registry of the stage's events, in creation order. It owns them: they are created by
// the builders while the stage loads and deleted together by clear() at the end of the stage.
// Every part of the game reaches a stage counter through getEvent(type), which answers null
// when the stage has no such event.
#pragma once

#include <memory>
#include <vector>

class EventBase;
class ColorEvent;
class ComboEvent;
class ExpEvent;
class GoldEvent;
class IceEvent;
class MissionBlueEvent;
class MissionCherryEvent;
class MissionGrassEvent;
class MissionGreenEvent;
class MissionPurpleEvent;
class MissionRedEvent;
class MissionScoreEvent;
class MissionTimberEvent;
class MissionYellowEvent;
class OneJarScoreEvent;
class RewardGoldEvent;
class ScoreEvent;
class SwapEvent;
class ThreeStarEvent;
class TimerEvent;

class EventControl {
public:
    // Builders: create the event, append it to the list and return it not yet initialised
    // (the caller calls its init).
    static OneJarScoreEvent* buildOneJarScore();
    static ComboEvent* buildCombo();
    static TimerEvent* buildTimer();
    static ExpEvent* buildExp();
    static MissionRedEvent* buildMissionRed();
    static MissionGreenEvent* buildMissionGreen();
    static MissionBlueEvent* buildMissionBlue();
    static MissionYellowEvent* buildMissionYellow();
    static MissionPurpleEvent* buildMissionPurple();
    static MissionTimberEvent* buildMissionTimber();
    static MissionCherryEvent* buildMissionCherry();
    static MissionGrassEvent* buildMissionGrass();
    static MissionScoreEvent* buildMissionScore();
    static ScoreEvent* buildScore();
    static GoldEvent* buildGold();
    static SwapEvent* buildSwap();
    static ThreeStarEvent* buildThreeStar();
    static RewardGoldEvent* buildRewardGoldEvent();
    static IceEvent* buildIce();
    static ColorEvent* buildColorEvent();
    // Appends an event made elsewhere and takes ownership of it; the builders use this.
    static EventBase* addEvent(EventBase* event);

    // The first event of that type, or null.
    static EventBase* getEvent(int type);
    static std::vector<EventBase*> getEventList();

    static void draw();
    static void updata();
    // Asks every event; nothing in the game reads the answer.
    static void acceptEvent();
    // Deletes every event and empties the list. During a sensor dispatch the events are taken
    // out of the list at once and deleted when the dispatch is over.
    static void clear();
    // Deletes the events put aside by clear() during a dispatch; SensorControl calls it when
    // the outermost dispatch ends.
    static void flushRemoved();

private:
    static std::vector<std::unique_ptr<EventBase>> list;
    static std::vector<std::unique_ptr<EventBase>> removedList;
};
