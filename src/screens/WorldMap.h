// The world map: a 640 x 1460 picture that scrolls vertically under the finger, one marker per
// city of the world map table (locked ones under the cloud), the gold and life bars, the time
// to the next life while lives are below 5, and the option, shop, leaderboard and life
// buttons. It opens centred on the last unlocked city and plays "world_music.mp3".
#pragma once

#include <memory>
#include <vector>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class MiniCity;
class OuiButton;
class TextureGL;

class WorldMap : public LayerBase, public OuiListener {
public:
    static constexpr int kMapWidth = 640;
    static constexpr int kMapHeight = 1460;

    WorldMap();
    ~WorldMap() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    // The offset keeps the map covering the screen: x stays 0 for a map as wide as the
    // screen, y between 960 - 1460 = -500 and 0.
    static void clamp(int& offsetX, int& offsetY);
    // The time to the next life as minutes and seconds, "07:05".
    static std::string lifeTimeText(int secondsLeft);

    int getMapX() const { return mapX; }
    int getMapY() const { return mapY; }
    const std::vector<std::unique_ptr<MiniCity>>& getCityList() const { return cityList; }
    // Where the cloud is drawn (10000 when no city is locked: off screen).
    int getCloudY() const;
    OuiButton* getOptionButton() const { return option.get(); }
    OuiButton* getShopButton() const { return shop.get(); }
    OuiButton* getTopButton() const { return top.get(); }
    OuiButton* getLifeButton() const { return life.get(); }
    // Whether the time bar was drawn in the last draw, and the text it showed.
    bool isTimeBarShown() const { return timeBarShown; }
    const std::string& getTimeBarText() const { return timeBarText; }

private:
    void initCityList();
    void placeMap();

    std::unique_ptr<OuiButton> option;
    std::unique_ptr<OuiButton> shop;
    std::unique_ptr<OuiButton> top;
    std::unique_ptr<OuiButton> life;
    FSprite* goldBar = nullptr;
    FSprite* heartBar = nullptr;
    FSprite* map = nullptr;
    FSprite* cloud = nullptr;
    TextureGL* timeBar = nullptr;
    int lastX = 0;
    int lastY = 0;
    int mapX = 0;
    int mapY = 0;
    std::vector<std::unique_ptr<MiniCity>> cityList;
    bool timeBarShown = false;
    std::string timeBarText;
};
