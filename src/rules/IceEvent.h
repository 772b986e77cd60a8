// The ice rule: after every player swap whose matches stay away from the ice, one piece next
// to the ice freezes. The candidates are the free neighbours (above, below, left, right) of
// every iced piece, in registry order; a piece next to two iced pieces is listed twice and so
// is twice as likely to be chosen. Every stage has this event.
#pragma once

#include <vector>

#include "rules/EventBase.h"

class GameObjBase;

class IceEvent : public EventBase {
public:
    void init() {}
    int getSensor(SensorBase& sensor) override;
    int getType() override { return EVENT_ICE; }

    // Whether the piece can freeze: a piece of a freezable kind without ice or a lock.
    static bool checkBlock(GameObjBase* piece);
    // Whether an iced piece stands right above, below, left or right of the piece.
    static bool isHaveIceX(GameObjBase* piece);
    // Whether a piece of the list carries ice or stands next to an iced piece.
    static bool isHaveIce(const std::vector<GameObjBase*>& list);
    // The iced pieces of the list, in order.
    static std::vector<GameObjBase*> getIceList(const std::vector<GameObjBase*>& list);
    // The freezable neighbours of the iced pieces, each once per iced neighbour.
    static std::vector<GameObjBase*> getIcingList(const std::vector<GameObjBase*>& iced);
};
