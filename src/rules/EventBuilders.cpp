// The builders of the stage's counters and missions: each creates its event, appends it to
// the event list and returns it for the caller to initialise.
#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/ScoreEvents.h"

namespace {

// Gives each builder the same three steps while keeping the concrete type, which the caller needs
// because init belongs to the concrete classes and not to EventBase. The type must derive from
// EventBase, have a default constructor and be complete here, so its header has to be included;
// the forward declarations in EventControl.h are not enough.
template <typename E>
E* build() {
    auto* event = new E();
    // The list owns the event from here on, so the returned pointer is only borrowed: callers must
    // not delete it or use it after the stage's events are cleared.
    EventControl::addEvent(event);
    return event;
}

}  // namespace

TimerEvent* EventControl::buildTimer() {
    return build<TimerEvent>();
}
ExpEvent* EventControl::buildExp() {
    return build<ExpEvent>();
}
MissionRedEvent* EventControl::buildMissionRed() {
    return build<MissionRedEvent>();
}
MissionGreenEvent* EventControl::buildMissionGreen() {
    return build<MissionGreenEvent>();
}
MissionBlueEvent* EventControl::buildMissionBlue() {
    return build<MissionBlueEvent>();
}
MissionYellowEvent* EventControl::buildMissionYellow() {
    return build<MissionYellowEvent>();
}
MissionPurpleEvent* EventControl::buildMissionPurple() {
    return build<MissionPurpleEvent>();
}
MissionTimberEvent* EventControl::buildMissionTimber() {
    return build<MissionTimberEvent>();
}
MissionCherryEvent* EventControl::buildMissionCherry() {
    return build<MissionCherryEvent>();
}
MissionGrassEvent* EventControl::buildMissionGrass() {
    return build<MissionGrassEvent>();
}
MissionScoreEvent* EventControl::buildMissionScore() {
    return build<MissionScoreEvent>();
}
ScoreEvent* EventControl::buildScore() {
    return build<ScoreEvent>();
}
GoldEvent* EventControl::buildGold() {
    return build<GoldEvent>();
}
SwapEvent* EventControl::buildSwap() {
    return build<SwapEvent>();
}
ThreeStarEvent* EventControl::buildThreeStar() {
    return build<ThreeStarEvent>();
}
RewardGoldEvent* EventControl::buildRewardGoldEvent() {
    return build<RewardGoldEvent>();
}
