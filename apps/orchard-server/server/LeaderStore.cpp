// Names of the boards for logs and storage keys.
#include "server/LeaderStore.h"

namespace server {

const char* boardName(Board b) {
    switch (b) {
        case Board::Score:
            return "score";
        case Board::Gold:
            return "gold";
        case Board::Star:
            return "star";
    }
    return "?";
}

}  // namespace server
