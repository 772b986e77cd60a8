// The buff side of a piece: its buffs, oldest first, which it updates after its action and
// draws over itself. Buffs whose dead flag is set are deleted at the next update.
#pragma once

#include <memory>
#include <vector>

class Buff;

class BuffListener {
public:
    BuffListener();
    virtual ~BuffListener();
    BuffListener(const BuffListener&) = delete;
    BuffListener& operator=(const BuffListener&) = delete;

    // Starts the buff, then takes ownership of it.
    void addBuff(Buff* buff);
    // Asks every buff of that type to end (they stay until they are dead).
    void removeBuff(int type);
    // Including a buff still playing its end.
    bool isHaveBuff(int type) const { return !buffList.empty() && getBuff(type) != nullptr; }
    // The first buff of that type, or null.
    Buff* getBuff(int type) const;
    std::vector<Buff*> getBuffList() const;
    // Deletes the buffs whose dead flag is set; the others keep their order.
    void clearBuff();
    // clearBuff(), then updata() of every buff in order.
    void updataBuff() {
        if (!buffList.empty())
            updataBuffList();
    }
    void drawBuff() {
        if (!buffList.empty())
            drawBuffList();
    }

protected:
    // Called after a buff joins the list or dead ones leave it.
    virtual void buffsChanged() {}

private:
    void updataBuffList();
    void drawBuffList();

    std::vector<std::unique_ptr<Buff>> buffList;
};
