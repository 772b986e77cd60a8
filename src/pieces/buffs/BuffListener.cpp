// A piece's buffs: adding, ending, looking up, updating and drawing them.
#include "pieces/buffs/BuffListener.h"

#include <algorithm>

#include "board/BoardChanges.h"
#include "pieces/buffs/Buff.h"

BuffListener::BuffListener() = default;

BuffListener::~BuffListener() = default;

void BuffListener::addBuff(Buff* buff) {
    if (buff == nullptr)
        return;
    buff->start();
    buffList.emplace_back(buff);
    BoardChanges::note();
    buffsChanged();
}

void BuffListener::removeBuff(int type) {
    for (Buff* buff : getBuffList()) {
        if (buff->getType() == type)
            buff->over();
    }
}

Buff* BuffListener::getBuff(int type) const {
    for (const auto& buff : buffList) {
        if (buff->getType() == type)
            return buff.get();
    }
    return nullptr;
}

std::vector<Buff*> BuffListener::getBuffList() const {
    std::vector<Buff*> copy;
    copy.reserve(buffList.size());
    for (const auto& buff : buffList) copy.push_back(buff.get());
    return copy;
}

void BuffListener::clearBuff() {
    if (std::erase_if(buffList, [](const std::unique_ptr<Buff>& buff) { return buff->isDead(); })) {
        BoardChanges::note();
        buffsChanged();
    }
}

void BuffListener::updataBuffList() {
    clearBuff();
    // A buff may add another buff to the same piece while it updates (its own request can
    // turn the piece into a new one, which is a different listener); walk a copy.
    for (Buff* buff : getBuffList()) {
        buff->updata();
    }
}

void BuffListener::drawBuffList() {
    for (Buff* buff : getBuffList()) {
        buff->draw();
    }
}
