// The board-object layer: drawing, updating and deleting every board object.
#include "board/ObjLayer.h"

#include "board/ObjControl.h"

ObjLayer::~ObjLayer() {
    ObjControl::clear();
}

void ObjLayer::draw() {
    ObjControl::drawObjList();
}

void ObjLayer::updata() {
    ObjControl::updataObjList(0);
}
