// The board-object layer. The object registry connects here: drawing, updating and deleting
// every board object.
#include "board/ObjLayer.h"

ObjLayer::~ObjLayer() {}

void ObjLayer::draw() {}

void ObjLayer::updata() {}
