// The stage's events: builders, look-up by type, per-frame drawing and updating, clearing.
#include "rules/EventControl.h"

#include "rules/ComboEvent.h"
#include "rules/EventBase.h"
#include "rules/OneJarScoreEvent.h"
#include "rules/SensorControl.h"

// Holds the live events in one list and those awaiting deletion in another. Lookups and loops see
// only the live list, and loops run over a copy of its pointers, so an event built meanwhile does
// not disturb them and waits for the next pass.
std::vector<std::unique_ptr<EventBase>> EventControl::list;
std::vector<std::unique_ptr<EventBase>> EventControl::removedList;

EventBase* EventControl::addEvent(EventBase* event) {
    // The event must come from new and not be in the list already, or it would be deleted twice.
    list.emplace_back(event);
    return event;
}

OneJarScoreEvent* EventControl::buildOneJarScore() {
    auto* event = new OneJarScoreEvent();
    addEvent(event);
    return event;
}

ComboEvent* EventControl::buildCombo() {
    auto* event = new ComboEvent();
    addEvent(event);
    return event;
}

EventBase* EventControl::getEvent(int type) {
    for (const auto& event : list) {
        // If two events share a type, the one built first is found.
        if (event->getType() == type) {
            return event.get();
        }
    }
    return nullptr;
}

std::vector<EventBase*> EventControl::getEventList() {
    std::vector<EventBase*> copy;
    copy.reserve(list.size());
    for (const auto& event : list) {
        copy.push_back(event.get());
    }
    return copy;
}

void EventControl::draw() {
    for (EventBase* event : getEventList()) {
        event->draw();
    }
}

void EventControl::updata() {
    for (EventBase* event : getEventList()) {
        if (!event->isRemoved()) {
            event->updata();
        }
    }
}

void EventControl::acceptEvent() {
    for (EventBase* event : getEventList()) {
        event->acceptEvent();
    }
}

void EventControl::clear() {
    for (auto& event : list) {
        event->setRemoved(true);
        removedList.push_back(std::move(event));
    }
    list.clear();
    // A dispatch may be inside one of these events' getSensor, so deleting now would free an
    // object still running.
    if (!SensorControl::isDispatching()) {
        flushRemoved();
    }
}

void EventControl::flushRemoved() {
    // Deleting an event never raises a sensor, so the list cannot grow meanwhile.
    removedList.clear();
}
