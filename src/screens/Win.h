// The win panel over a won stage. When pushed it records the result, in this order: best
// score and stars, the stage unlocked and no longer first, the next stage unlocked, the gold
// reward (the reward event's gold on a first win, with one life; a fifth of it on a replay),
// the city's star sum, and the next city when the city has 80 % of its stars or its last
// stage was won. Back to the map, close and new city lead to the map; next stage opens the
// next stage's info.
#pragma once

#include <memory>
#include <string>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class OuiButton;
class TextureGL;

class Win : public LayerBase, public OuiListener {
public:
    Win(int cityId, int stageId);
    ~Win() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    // Records the win (run once, from init).
    void saveNewRMS();
    // The sum of the best stars of the city's stages.
    int getCurStar() const;
    // The reward of a replay: a fifth of the first-win reward, truncated (7 gives 1).
    static int replayReward(int gold);

    int getStars() const { return stars; }
    int getScore() const { return score; }
    int getReward() const { return reward; }
    bool isLifeAwarded() const { return lifeAwarded; }
    OuiButton* getBackMapButton() const { return backMap.get(); }
    OuiButton* getNextStageButton() const { return nextStage.get(); }
    OuiButton* getCloseButton() const { return close.get(); }
    OuiButton* getNewCityButton() const { return newCity.get(); }

private:
    int cityId;
    int stageId;
    std::string name;
    int nextStageId = 0;
    int stars = 0;
    int score = 0;
    int reward = 0;
    bool lifeAwarded = false;
    bool leaving = false;
    FSprite* panel = nullptr;
    FSprite* star = nullptr;
    TextureGL* title = nullptr;
    TextureGL* text = nullptr;
    TextureGL* life = nullptr;
    TextureGL* newCityText = nullptr;
    std::unique_ptr<OuiButton> backMap;
    std::unique_ptr<OuiButton> nextStage;
    std::unique_ptr<OuiButton> close;
    std::unique_ptr<OuiButton> newCity;
};
