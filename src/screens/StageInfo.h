// The panel of one stage before it is played: its name, best stars, the missions read from
// its stage file, five pre-stage item slots (items 100 to 104), close and play. Play spends a
// life (and one of each item taken along), plays the "dec_life" animation and then replaces
// the stack with the stage loader; with no life left it opens the life shop instead.
//
// Once play has been accepted, further taps on play and close are ignored: the stage is
// already paid for and will load when the animation ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/LayerBase.h"
#include "game/GameTips.h"
#include "ui/OuiListener.h"

class FSprite;
class Item2;
class OuiButton;
class TextureGL;

class StageInfo : public LayerBase, public OuiListener {
public:
    static constexpr int kSlotCount = 5;
    static constexpr int kFirstSlotItem = 100;

    StageInfo(int cityId, int stageId);
    ~StageInfo() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    void touchPlay();
    // Takes one of every item taken along.
    void saveItemList();
    // The names of the items taken along, in slot order.
    std::vector<std::string> getUseItemList() const;

    int getCityId() const { return cityId; }
    int getStageId() const { return stageId; }
    bool isPlayAccepted() const { return playAccepted; }
    const std::vector<GameTips::Tip>& getMissions() const { return missions; }
    // The motion of "mission_info" (the first entry with an "info"), or empty.
    const std::string& getMissionInfo() const { return missionInfoMotion; }
    const std::vector<std::unique_ptr<Item2>>& getItemSlots() const { return slots; }
    OuiButton* getPlayButton() const { return play.get(); }
    OuiButton* getCloseButton() const { return close.get(); }
    FSprite* getDecLife() const { return decLife; }

private:
    int cityId;
    int stageId;
    std::string name;
    FSprite* panel = nullptr;
    TextureGL* title = nullptr;
    FSprite* mission = nullptr;
    FSprite* missionInfo = nullptr;
    FSprite* star = nullptr;
    FSprite* decLife = nullptr;
    std::unique_ptr<OuiButton> close;
    std::unique_ptr<OuiButton> play;
    std::vector<GameTips::Tip> missions;
    std::string missionInfoMotion;
    std::vector<std::unique_ptr<Item2>> slots;
    bool playAccepted = false;
    bool started = false;
};
