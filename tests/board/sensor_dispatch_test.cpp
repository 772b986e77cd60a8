// Sensor dispatch: objects first, then events, from copies of both lists; nothing created
// during a dispatch hears it; and nothing freed during a dispatch is touched afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/objects/ObjBase.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

std::vector<std::string> heard;

class Ear : public BareObject {
public:
    explicit Ear(std::string name) : name(std::move(name)) {}
    int getSensor(SensorBase& sensor) override {
        heard.push_back(name + ":" + std::to_string(sensor.getType()));
        if (onHear)
            onHear(*this, sensor);
        return 0;
    }

    std::string name;
    std::function<void(Ear&, SensorBase&)> onHear;
};

class EventEar : public EventBase {
public:
    explicit EventEar(std::string name) : name(std::move(name)) {}
    int getSensor(SensorBase& sensor) override {
        heard.push_back(name + ":" + std::to_string(sensor.getType()));
        return 0;
    }
    int getType() override { return 901; }
    std::string name;
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        board.build({".."});
        EventControl::clear();  // no standing events: only the ones each test adds
    }
    BoardFixture board;
};

TEST_F(DispatchTest, ObjectsHearBeforeEventsInTheirOrder) {
    EventControl::addEvent(new EventEar("e1"));
    ObjControl::addObj(new Ear("o1"));
    ObjControl::addObj(new Ear("o2"));
    EventControl::addEvent(new EventEar("e2"));
    SwapSensor swap;
    SensorControl::activeSencor(swap);
    EXPECT_EQ(heard, (std::vector<std::string>{"o1:9", "o2:9", "e1:9", "e2:9"}));
}

TEST_F(DispatchTest, WithoutEventsOnlyObjectsHear) {
    ObjControl::addObj(new Ear("o1"));
    DeadSensor dead(nullptr);
    SensorControl::activeSencor(dead);
    EXPECT_EQ(heard, (std::vector<std::string>{"o1:1"}));
}

TEST_F(DispatchTest, ListenersCreatedDuringADispatchDoNotHearIt) {
    auto* first = new Ear("o1");
    first->onHear = [](Ear& self, SensorBase&) {
        if (self.name == "o1") {
            ObjControl::addObj(new Ear("late"));
            EventControl::addEvent(new EventEar("lateEvent"));
            self.name = "o1done";
        }
    };
    ObjControl::addObj(first);
    ScoreSensor score(10, 0, nullptr);
    SensorControl::activeSencor(score);
    EXPECT_EQ(heard, (std::vector<std::string>{"o1:2"}));
    heard.clear();
    SensorControl::activeSencor(score);
    EXPECT_EQ(heard, (std::vector<std::string>{"o1done:2", "late:2", "lateEvent:2"}));
}

// A listener that dies during a dispatch still hears the rest of it; one whose registry is
// cleared during the dispatch hears nothing more, and is freed only after the dispatch (the
// address sanitizer would report a use after free otherwise).
TEST_F(DispatchTest, ListenersRemovedDuringADispatchAreNeverTouchedAfterBeingFreed) {
    auto* killer = new Ear("killer");
    killer->onHear = [](Ear& self, SensorBase& sensor) {
        if (sensor.getType() == SENSOR_SWAP) {
            self.setDead(true);
            // A nested dispatch, then the whole board and the stage rules go.
            ResetComboSensor reset;
            SensorControl::activeSencor(reset);
            ObjControl::clear();
            EventControl::clear();
        }
    };
    ObjControl::addObj(killer);
    ObjControl::addObj(new Ear("after"));
    EventControl::addEvent(new EventEar("event"));
    SwapSensor swap;
    SensorControl::activeSencor(swap);
    EXPECT_EQ(heard, (std::vector<std::string>{"killer:9", "killer:6", "after:6", "event:6"}));
    EXPECT_TRUE(ObjControl::getList().empty());
    EXPECT_TRUE(EventControl::getEventList().empty());
}

TEST_F(DispatchTest, EventLookUpAnswersTheFirstOfItsTypeOrNone) {
    EXPECT_EQ(EventControl::getEvent(EVENT_TIMER), nullptr);
    auto* first = new EventEar("a");
    EventControl::addEvent(first);
    EventControl::addEvent(new EventEar("b"));
    EXPECT_EQ(EventControl::getEvent(901), first);
}

}  // namespace
