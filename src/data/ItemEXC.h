// The item table ("data/item.data"): each item's picture, name and prices for one, two and
// five. Ids 100 to 104 are pre-stage items, 105 the hammer, 106 the shovel, 107 the storm.
#pragma once

#include <string>
#include <vector>

#include "data/EXCTable.h"

struct itemexc {
    int id = 0;
    int sprite = 0;    // its decimal text names the item sprite
    std::string name;  // the motion of the item information sprite, and the pre-stage item name
    int price1 = 0;    // gold for one
    int price2 = 0;    // gold for two
    int price5 = 0;    // gold for five
};

class ItemEXC {
public:
    static void load(const std::string& path);
    static itemexc* getData(int id) { return dataList.getData(id); }
    static std::vector<itemexc*> getDataList() { return dataList.getDataList(); }
    static void clear() { dataList.clear(); }

private:
    static EXCTable<itemexc> dataList;
};
