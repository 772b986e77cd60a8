// The set of piece colours a stage uses. Every randomly coloured piece (a random jar of the
// stage file, every piece an entrance makes) draws its colour from this list, through
// RandomColor. It hears no sensor and is never a goal.
#pragma once

#include <vector>

#include "rules/EventBase.h"

class ColorEvent : public EventBase {
public:
    void init(const std::vector<int>& list) { colorList = list; }
    const std::vector<int>& getColorList() const { return colorList; }
    int getType() override { return EVENT_COLOR; }

private:
    std::vector<int> colorList;
};
