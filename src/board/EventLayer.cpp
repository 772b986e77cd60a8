// The stage-rules layer: drawing, updating and clearing the stage's events.
#include "board/EventLayer.h"

#include "rules/EventControl.h"

EventLayer::~EventLayer() {
    EventControl::clear();
}

void EventLayer::draw() {
    EventControl::draw();
}

void EventLayer::updata() {
    EventControl::updata();
}
