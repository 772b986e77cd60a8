// The builders of the two board-changing events: the stage's colour set and the ice rule.
#include "rules/ColorEvent.h"
#include "rules/EventControl.h"
#include "rules/IceEvent.h"

IceEvent* EventControl::buildIce() {
    auto* event = new IceEvent();
    addEvent(event);
    return event;
}

ColorEvent* EventControl::buildColorEvent() {
    auto* event = new ColorEvent();
    addEvent(event);
    return event;
}
