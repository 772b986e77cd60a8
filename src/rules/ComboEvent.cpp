// The combo counter and the timing of its banners.
#include "rules/ComboEvent.h"

#include "frame/LayerBase.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "rules/SensorBase.h"

// Sensors change the count and stamp the time, while updata, run separately, waits for a quiet
// spell before it shows a banner through this shared pointer.
ComboBanner* ComboEvent::comboBanner = nullptr;

void ComboEvent::init(int rate) {
    comboRate = static_cast<float>(rate) / 100.0f;
    comboNumber = 0;
    lastTime = 0;
}

int ComboEvent::getSensor(SensorBase& sensor) {
    if (sensor.getType() == SENSOR_RESET_COMBO) {
        comboNumber = 0;
    } else if (sensor.getType() == SENSOR_INC_COMBO) {
        comboNumber += 1;
        lastTime = SystemTime::curSystemTime();
    }
    return 0;
}

void ComboEvent::updata() {
    const int64_t now = SystemTime::curSystemTime();
    if (now - lastTime <= kQuietMillis) {
        return;
    }
    // Restarting the wait here spaces the checks over a second apart. A count of 1 or 2 stays and
    // can still grow, and a count with no banner registered is kept for a later check.
    lastTime = now;
    if (Scene::getLayer(LAYER_TYPE_GAME) == nullptr || comboBanner == nullptr) {
        return;
    }
    if (comboNumber >= 5) {
        comboBanner->showGreat();
        comboNumber = 0;
    } else if (comboNumber >= 3) {
        comboBanner->showGood();
        comboNumber = 0;
    }
}
