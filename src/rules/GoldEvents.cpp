// Gold earned during the stage.
#include "rules/GoldEvents.h"

#include "rules/SensorBase.h"

int GoldEvent::getSensor(SensorBase& sensor) {
    if (sensor.getType() == SENSOR_GOLD)
        gold += static_cast<GoldSensor&>(sensor).amount;
    return 0;
}
