// The stage-rules layer. The event registry connects here: drawing, updating and clearing the
// stage's events.
#include "board/EventLayer.h"

EventLayer::~EventLayer() {}

void EventLayer::draw() {}

void EventLayer::updata() {}
