// Sensor dispatch: every board object, then every stage event, from copies of both lists.
#include "rules/SensorControl.h"

#include "board/ObjControl.h"
#include "pieces/objects/ObjBase.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"

int SensorControl::depth = 0;

void SensorControl::activeSencor(SensorBase& sensor) {
    ++depth;
    const std::vector<ObjBase*> objects = ObjControl::getList();
    for (ObjBase* obj : objects) {
        if (!obj->isRemoved()) {
            obj->getSensor(sensor);
        }
    }
    const std::vector<EventBase*> events = EventControl::getEventList();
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
