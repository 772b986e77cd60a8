// Loading the item table.
#include "data/ItemEXC.h"

// Fields are read in the file's order; the callback always answers null because EXCTable::load
// itself checks for truncation after each record.
EXCTable<itemexc> ItemEXC::dataList;

void ItemEXC::load(const std::string& path) {
    dataList.load(path, [](InputStream& in, itemexc& item) -> const char* {
        item.id = in.readInt();
        item.sprite = in.readInt();
        item.name = in.readUTF();
        item.price1 = in.readInt();
        item.price2 = in.readInt();
        item.price5 = in.readInt();
        return nullptr;
    });
}
