// One city marker on the world map: the city's sprite ("unlock" or "lock"), and for an open
// city its star label (best stars / maximum) and a "new" badge while one of its open stages
// has never been won. It reads the records once, when built; the map rebuilds it on every
// visit.
#pragma once

#include <memory>
#include <string>

class FSprite;
class TextureGL;
struct excworldmap;

class MiniCity {
public:
    explicit MiniCity(int cityId);
    ~MiniCity();

    void draw();
    void updata();
    // Whether the point is on the sprite of an open city (which then plays "button.mp3").
    bool touchDown(int x, int y);
    // Whether the point is on the sprite of an open city (which then opens its stages).
    bool touchUp(int x, int y);
    void touchMove(int, int) {}
    void setMapX(int v) { mapX = v; }
    void setMapY(int v) { mapY = v; }
    void drawStar();
    void drawNew();

    int getID() const { return id; }
    int getX() const { return x; }
    int getY() const { return y; }
    const std::string& getLock() const { return lock; }
    bool isLocked() const { return lock == "yes"; }
    const std::string& getNew() const { return isNew; }
    const std::string& getStarLabel() const { return starLabel; }
    FSprite* getSprite() const { return sprite.get(); }

private:
    bool hits(int px, int py);

    int id;
    int x = 0;
    int y = 0;
    std::string lock = "yes";
    std::string isNew = "no";
    std::string starLabel;
    int mapX = 0;
    int mapY = 0;
    std::unique_ptr<FSprite> sprite;
    TextureGL* star = nullptr;
    TextureGL* newBadge = nullptr;
};
