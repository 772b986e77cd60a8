// The tutorial overlay that the game screen opens on the stages of the tutorial table: a
// sprite of the teach group stepping through its motions ("s1", "s2", ...). A touch after a
// step has played to its end moves to the next step, or closes the tutorial after the last;
// a touch while a step plays does nothing. "skip" closes it at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class OuiButton;

class Teach : public LayerBase, public OuiListener {
public:
    struct Entry {
        int stageId;
        const char* sprite;
        int steps;  // motions "s1" to "sN"
    };
    // The tutorial table.
    static const std::vector<Entry>& table();
    static bool isNeedTeach(int stageId);

    explicit Teach(int stageId);
    ~Teach() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    FSprite* getSprite() const { return sprite; }
    OuiButton* getSkipButton() const { return skip.get(); }
    const std::string& getSpriteName() const { return spriteName; }

private:
    void initTeachData();

    int stageId;
    std::string spriteName;
    int steps = 1;
    FSprite* sprite = nullptr;
    std::unique_ptr<OuiButton> skip;
};
