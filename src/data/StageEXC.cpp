// Loading the stage table.
#include "data/StageEXC.h"

// Each record's fields are read in stored order; truncation is left to EXCTable::load, so the
// callback reports no problem itself.
EXCTable<stageexc> StageEXC::dataList;

void StageEXC::load(const std::string& path) {
    dataList.load(path, [](InputStream& in, stageexc& stage) -> const char* {
        stage.id = in.readInt();
        stage.name = in.readUTF();
        stage.lock = in.readUTF();
        stage.nextStage = in.readInt();
        stage.file = in.readInt();
        return nullptr;
    });
}
