// Sensor dispatch: the board objects that hear the sensor, in creation order, then every stage
// event, from a copy of the event list.
#include "rules/SensorControl.h"

#include "board/ObjControl.h"
#include "pieces/objects/ObjBase.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"
#include "rules/SensorBase.h"

int SensorControl::depth = 0;

void SensorControl::activeSencor(SensorBase& sensor) {
    ++depth;
    const int type = sensor.getType();
    // Objects and events created from here on must not hear this sensor: the events are copied
    // first, and the objects walked are those registered by now, in creation order. The walk
    // follows the live listener list, so an object that starts or stops hearing during the
    // dispatch is asked, or skipped, as its own getSensor would decide at its turn.
    const uint64_t newest = ObjControl::newestSerial();
    const std::vector<EventBase*> events = EventControl::getEventList();
    uint64_t after = 0;
    size_t at = 0;
    while (ObjBase* obj = ObjControl::nextListener(after, at)) {
        if (obj->getSerial() > newest)
            break;
        after = obj->getSerial();
        ++at;
        if (!obj->isRemoved() && obj->hears(type)) {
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
