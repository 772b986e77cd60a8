// A piece: a board object that occupies a grid cell and takes part in matching (the plain
// piece, the special pieces, and the obstacles that stand in cells). It adds a colour, a
// pool of actions (its behaviour, one action current), buffs, the two swipe trackers that
// turn a touch into a swap, and the swap decision itself.
//
// Every piece decides for itself, frame by frame: its stand action looks for a fall, its
// swap and fall actions look for matches when they end, and a hit (getHurt) asks it to die.
#pragma once

#include <memory>
#include <vector>

#include "pieces/actions/ActionData.h"
#include "pieces/actions/ActionListener.h"
#include "pieces/buffs/BuffListener.h"
#include "pieces/objects/ObjBase.h"
#include "ui/OuiGravity.h"

struct INIT_OBJ_DATA;

class GameObjBase : public ObjBase, public ActionListener, public BuffListener {
public:
    // A swipe starts a swap once its speed along one axis reaches this (units per second)
    // and exceeds the speed along the other axis.
    static constexpr int kSwipeSpeed = 80;

    GameObjBase();
    ~GameObjBase() override;

    // Draws the current action, then the buffs; update runs the action, then the buffs.
    void draw() override;
    void updata(int arg) override;

    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;

    virtual void init(INIT_OBJ_DATA& data);
    // Takes the cell, its centre, the board and the colour from an init record: the common
    // first step of every piece's init.
    void placeAt(const INIT_OBJ_DATA& data, int colour);
    void overAction(Action*) override {}
    virtual int getColor() { return color; }
    // The piece is hit by a match, a blast or an item; answers 1.
    virtual int getHurt(int score, int lineType);
    // The piece index files pieces by colour for the landing search: a new colour refreshes
    // the filing, like a move.
    virtual void setColor(int c) {
        if (color == c)
            return;  // the filing stays as it is
        color = c;
        placeChanged();
    }
    // Whether the piece may fall: not while it is iced or locked.
    virtual bool isCanDrop();

    int getTargetX() const { return targetX; }
    int getTargetY() const { return targetY; }
    void setTargetX(int v) {
        if (targetX == v)
            return;  // the filing stays as it is
        targetX = v;
        targetChanged();
    }
    void setTargetY(int v) {
        if (targetY == v)
            return;  // the filing stays as it is
        targetY = v;
        targetChanged();
    }

    // Standing, showing a touch or bouncing.
    bool isCanTouch() const;
    // Not iced or locked, of a kind the player may swap, and touchable.
    bool isCanSwap();
    static bool checkTwoObj(GameObjBase* a, GameObjBase* b);
    // Whether `other` is a plain or special piece or a time bomb in one of the four cells
    // next to this piece.
    bool checkBodyX(ObjBase* other);
    // Whether the piece has come to rest (the roll searches ask): it cannot fall, or it
    // stands on something at rest and its action is stand.
    bool isStop();

    // The swipe tests: answer whether the speeds (vx, vy) make a swap in that direction.
    static bool checkUpObj(int vx, int vy);
    static bool checkDownObj(int vx, int vy);
    static bool checkLeftObj(int vx, int vy);
    static bool checkRightObj(int vx, int vy);
    // True when the lists hold at least one piece together and every one of them is
    // standing, showing a touch or bouncing.
    static bool checkSwapList(const std::vector<GameObjBase*>& list1,
                              const std::vector<GameObjBase*>& list2);
    // Whether swiping a onto b combines them instead of swapping.
    static bool checkBombComboSkill(GameObjBase* a, GameObjBase* b);

    // Try a swap with a neighbour; answer 0 when no swap started.
    int swapUpObj();
    int swapDownObj();
    int swapLeftObj();
    int swapRightObj();

    void swapAction(int x, int y, int row, int col, int dir, GameObjBase* initiator,
                    const std::vector<GameObjBase*>& ownList,
                    const std::vector<GameObjBase*>& otherList);
    void bombSwapAction(int x, int y, int row, int col, int dir, GameObjBase* initiator,
                        int partnerId);
    void rollAction(int x, int y, int dir);

    // The message table: the request for every action a piece may perform.
    ActionMessage standMsg{ACTION_STAND, "stand"};
    ActionMessage bounceMsg{ACTION_BOUNCE, "bounce"};
    ActionMessage dropMsg{ACTION_DROP, "stand"};
    ActionMessage rollMsg{ACTION_ROLL, "stand"};
    ActionMessage deadMsg{ACTION_DEAD, "dead"};
    ActionMessage swapMsg{ACTION_SWAP, "stand"};
    ActionMessage birthMsg{ACTION_BIRTH, "birth"};
    ActionMessage levelUpMsg{ACTION_LEVEL_UP, "stand"};
    ActionMessage touchMsg{ACTION_TOUCH, "touch"};
    ActionMessage slideMsg{ACTION_SLIDE, "stand"};
    ActionMessage comboMsg{ACTION_COMBO, "dead"};
    ActionMessage comboSwapMsg{ACTION_COMBO_SWAP, "stand"};
    ActionMessage flyMsg{ACTION_FLY, "stand"};

protected:
    // The hit shared by the plain and special pieces: ice absorbs it, else the lock, else
    // the piece is asked to die with the score and the special piece to become.
    void hurtThroughBuffs(int score, int lineType);
    // A neighbouring piece's death thaws this piece's ice.
    void thawOnNeighbourDeath(SensorBase& sensor);
    // What the piece's getSensor acts on: the sensors it always hears, and whether it thaws on
    // a neighbour's death (then it hears deaths too, while it holds ice).
    void setHearingOf(uint32_t always, bool thawsIce);
    void buffsChanged() override;
    // The swap toward the neighbour at (row + dRow, col + dCol), moving in `dir`.
    int swapWith(int dRow, int dCol, int dir);

    int color = 0;
    OuiGravity swipeX{0.0f};
    OuiGravity swipeY{0.0f};
    int targetX = 0;
    int targetY = 0;

private:
    uint32_t hearsAlways = kHearsEverySensor;
    bool thawsIce = false;
};
