// The colour chooser.
#include "rules/RandomColor.h"

#include <vector>

#include "board/ObjControl.h"
#include "frame/Util.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/ColorEvent.h"
#include "rules/EventControl.h"

namespace {

const std::vector<int>& stageColors() {
    static const std::vector<int> kNone;
    auto* event = static_cast<ColorEvent*>(EventControl::getEvent(EVENT_COLOR));
    return event != nullptr ? event->getColorList() : kNone;
}

bool hasColor(int row, int col, int color) {
    GameObjBase* piece = ObjControl::getGameObj(row, col);
    return piece != nullptr && piece->getColor() == color;
}

}  // namespace

int RandomColor::getColor() {
    const std::vector<int>& colors = stageColors();
    if (colors.empty())
        return kFallbackColor;
    const int at = Util::getRandom(static_cast<int>(colors.size()));
    return colors[static_cast<size_t>(at)];
}

int RandomColor::getColor(int row, int col) {
    if (stageColors().empty())
        return kFallbackColor;
    for (int k = 0; k < kTries; ++k) {
        const int color = getColor();
        if (checkColor(color, row, col))
            return color;
    }
    return kFallbackColor;
}

bool RandomColor::checkColor(int color, int row, int col) {
    // Pairs of cells that, both of this colour, would make a line of three with (row, col).
    static const int kPairs[6][4] = {
        {1, 0, 2, 0},    // the two above
        {-1, 0, -2, 0},  // the two below
        {0, -1, 0, -2},  // the two to the left
        {0, 1, 0, 2},    // the two to the right
        {1, 0, -1, 0},   // above and below
        {0, -1, 0, 1},   // left and right
    };
    for (const auto& p : kPairs) {
        if (hasColor(row + p[0], col + p[1], color) && hasColor(row + p[2], col + p[3], color)) {
            return false;
        }
    }
    return true;
}
