// Anything that hears the sensors raised on the board: every board object and every stage
// event. The dispatcher ignores the answer.
#pragma once

class SensorBase;

class SensorListener {
public:
    virtual ~SensorListener() = default;
    virtual int getSensor(SensorBase& sensor) = 0;
};
