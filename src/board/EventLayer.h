// The stage-rules layer of a World: it draws and updates the stage's events and clears them
// when it is deleted.
#pragma once

#include "board/WorldBase.h"

class EventLayer : public WorldBase {
public:
    ~EventLayer() override;
    void draw() override;
    void updata() override;
    void clear() override {}
};
