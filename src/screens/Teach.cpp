// The tutorial overlay.
#include "screens/Teach.h"

#include "frame/Scene.h"
#include "frame/Util.h"
#include "screens/PanelDraw.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Looks a stage up in a fixed table and steps a sprite through its numbered motions. isNeedTeach
// and initTeachData search the same table, so a stage reported as having a tutorial also gets its
// sprite name and step count. After init, updata runs the current motion and touchDown moves on
// once it is over.
const std::vector<Teach::Entry>& Teach::table() {
    static const std::vector<Entry> entries = {
        {100, "1001", 4}, {102, "1003", 1}, {106, "1007", 2}, {112, "1013", 2}, {118, "1019", 2},
        {124, "1025", 2}, {130, "1031", 1}, {200, "2001", 1}, {212, "2013", 1}, {224, "2025", 1},
        {300, "3001", 1}, {318, "3019", 1}, {400, "4001", 1}, {500, "5001", 1}, {600, "6001", 1}};
    return entries;
}

bool Teach::isNeedTeach(int stageId) {
    for (const Entry& e : table()) {
        if (e.stageId == stageId)
            return true;
    }
    return false;
}

Teach::Teach(int stageId) : stageId(stageId) {}
Teach::~Teach() = default;

void Teach::initTeachData() {
    // A stage that is not in the table keeps an empty sprite name and one step, so init loads no
    // sprite for it.
    for (const Entry& e : table()) {
        if (e.stageId == stageId) {
            spriteName = e.sprite;
            steps = e.steps;
            return;
        }
    }
}

void Teach::init() {
    initTeachData();
    skip = std::make_unique<OuiButton>(SpriteList::getButtonSprite("skip"));
    skip->setX(570);
    skip->setY(50);
    skip->addListener(this);
    if (!spriteName.empty())
        sprite = SpriteList::getTeachSprite(spriteName);
    if (sprite != nullptr) {
        sprite->setX(0);
        sprite->setY(0);
        sprite->setMotion("s1");
    }
}

void Teach::draw() {
    if (sprite != nullptr)
        sprite->draw();
    skip->draw();
}

void Teach::updata(int) {
    if (sprite != nullptr)
        sprite->nextFrame();
    skip->updata();
}

void Teach::touchDown(int x, int y) {
    skip->touchDown(x, y);
    // skip may have removed this layer during the call above; the same touch must not then go on
    // to step or remove it again.
    if (isDead())
        return;
    // With no sprite there is no motion to wait for, so the first touch closes the overlay.
    if (sprite == nullptr) {
        Scene::removeLayer(this);
        return;
    }
    if (!sprite->isOver())
        return;
    const std::string last = "s" + Util::parseString(steps);
    if (sprite->getMotion() == last) {
        Scene::removeLayer(this);
        return;
    }
    // Drops the leading "s" to get the number: "s2" gives 2, and the next motion is "s3". The
    // check above keeps this from passing the last step.
    const int step = Util::parseInt(sprite->getMotion().substr(1));
    sprite->setMotion("s" + Util::parseString(step + 1));
}

void Teach::touchUp(int x, int y) {
    skip->touchUp(x, y);
}

void Teach::touchMove(int x, int y) {
    skip->touchMove(x, y);
}

void Teach::callBack(OuiBase* source) {
    if (source == skip.get())
        Scene::removeLayer(this);
}
