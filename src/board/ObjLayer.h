// The board-object layer of a World: it draws and updates every board object and deletes
// them all when it is deleted.
#pragma once

#include "board/WorldBase.h"

class ObjLayer : public WorldBase {
public:
    ~ObjLayer() override;
    void draw() override;
    void updata() override;
    void clear() override {}
};
