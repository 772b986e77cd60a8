// Sensor dispatch: every board object, then every stage event, from copies of both lists.
#include "rules/SensorControl.h"

#include "board/ObjControl.h"
#include "pieces/objects/ObjBase.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"

int SensorControl::depth = 0;

void SensorControl::activeSencor(SensorBase& sensor) {
    ++depth;
    // Both copies first: an event created by an object while it hears the sensor must not
    // hear it either.
    const std::vector<ObjBase*> objects = ObjControl::getList();
    const std::vector<EventBase*> events = EventControl::getEventList();
    for (ObjBase* obj : objects) {
        if (!obj->isRemoved()) {
            obj->getSensor(sensor);
        }
    }
    for (EventBase* event : events) {
        if (!event->isRemoved()) {
            event->getSensor(sensor);
        }
    }
    --depth;
    if (depth == 0) {
        // Whatever a listener cleared away during the dispatch can go now that no copy of the
        // lists is being walked.
        ObjControl::flushRecovered();
        EventControl::flushRemoved();
    }
}
