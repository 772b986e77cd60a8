// One stage button of the stage select panel: the "stage_button" sprite ("unlock" or "lock"),
// the stage's name, and for an open stage its best-star sprite and, until it is won, the "new"
// badge. An open button plays "button.mp3" at touch-down and opens the stage info at touch-up;
// a locked one ignores touches.
#pragma once

#include <memory>
#include <string>

class FSprite;
class TextureGL;

class StageObj {
public:
    StageObj(int cityId, int stageId);
    ~StageObj();

    void setX(int v) { x = v; }
    void setY(int v) { y = v; }
    int getX() const { return x; }
    int getY() const { return y; }
    void draw();
    void updata();
    bool touchDown(int tx, int ty);
    bool touchUp(int tx, int ty);
    void touchMove(int, int) {}
    void drawName();
    void drawStar();
    void drawNew();

    int getStageId() const { return stageId; }
    const std::string& getLock() const { return lock; }
    const std::string& getFirst() const { return first; }
    const std::string& getName() const { return name; }
    FSprite* getButtonSprite() const { return button.get(); }
    FSprite* getStarSprite() const { return star.get(); }

private:
    bool hits(int tx, int ty);

    int cityId;
    int stageId;
    std::string lock = "yes";
    std::string first = "yes";
    std::string name;
    int x = 0;
    int y = 0;
    std::unique_ptr<FSprite> button;
    std::unique_ptr<FSprite> star;
    TextureGL* newBadge = nullptr;
};
