// Static data table writing.
#include "assetkit/TableWriter.h"

#include "data/OutputStream.h"

namespace assetkit {

// Writes the static tables in one common way: a record count, then the fields of the records with
// no tags or gaps between them. The order of the calls inside a loop is therefore the layout, and
// changing it means changing the loader as well. An empty table is just a zero count.
std::vector<uint8_t> TableWriter::writeWorldMap(const std::vector<excworldmap>& cities) {
    OutputStream out;
    out.writeInt(static_cast<int>(cities.size()));
    for (const excworldmap& city : cities) {
        out.writeInt(city.id);
        out.writeInt(city.x);
        out.writeInt(city.y);
        out.writeInt(city.sprite);
        out.writeUTF(city.lock);
        out.writeInt(city.nextCity);
        // The stage ids vary in number, so their count goes first; a city without stages writes 0
        // and the next city follows directly.
        out.writeInt(static_cast<int>(city.stageList.size()));
        for (int stageId : city.stageList) out.writeInt(stageId);
    }
    return out.bytes();
}

// Texts make the record size vary, so a record's place is found only by reading the ones before
// it.
std::vector<uint8_t> TableWriter::writeStages(const std::vector<stageexc>& stages) {
    OutputStream out;
    out.writeInt(static_cast<int>(stages.size()));
    for (const stageexc& stage : stages) {
        out.writeInt(stage.id);
        out.writeUTF(stage.name);
        out.writeUTF(stage.lock);
        out.writeInt(stage.nextStage);
        out.writeInt(stage.file);
    }
    return out.bytes();
}

std::vector<uint8_t> TableWriter::writeItems(const std::vector<itemexc>& items) {
    OutputStream out;
    out.writeInt(static_cast<int>(items.size()));
    for (const itemexc& item : items) {
        out.writeInt(item.id);
        out.writeInt(item.sprite);
        out.writeUTF(item.name);
        out.writeInt(item.price1);
        out.writeInt(item.price2);
        out.writeInt(item.price5);
    }
    return out.bytes();
}

}  // namespace assetkit
