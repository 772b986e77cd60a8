// One layer of a stage in play. A World holds three of them (stage rules, grid, board objects)
// and draws, updates and deletes them in that order.
#pragma once

class WorldBase {
public:
    virtual ~WorldBase() = default;
    virtual void draw() = 0;
    virtual void updata() = 0;
    virtual void clear() = 0;
};
