// Gold packs and their store identifiers.
#include "platform/StoreProducts.h"

#include <set>

#include "engine/Log.h"
#include "engine/Services.h"

namespace {

// Turns the comma-separated setting into three identifiers and pairs them by position with the
// fixed packs. The list is rebuilt from the setting on each call, so goldFor matches against the
// identifiers set at that moment, not those in force when a purchase was requested.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos
                                                                         : comma - start);
        const size_t first = part.find_first_not_of(" \t");
        const size_t last = part.find_last_not_of(" \t");
        out.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
        // The text after the last comma is a part too, so "a,b," gives "a", "b" and an empty
        // string.
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

std::vector<std::string> productIds() {
    const std::string text = engine::settings().getString(StoreProducts::kSetting,
                                                          StoreProducts::kDefault);
    std::vector<std::string> ids = split(text);
    const std::set<std::string> distinct(ids.begin(), ids.end());
    // Each test catches a different case: "a,b" has too few parts, "a,b,a" repeats one, and "a,,b"
    // has three distinct parts of which one is empty.
    if (ids.size() != 3 || distinct.size() != 3 || distinct.count("")) {
        engine::logFormat("-sdk", "setting %s is \"%s\": it needs three distinct identifiers; "
                          "using the defaults", StoreProducts::kSetting, text.c_str());
        return split(StoreProducts::kDefault);
    }
    return ids;
}

}  // namespace

std::vector<GoldPack> StoreProducts::packs() {
    const std::vector<std::string> ids = productIds();
    return {
        {"小金币包", "100", "10000", "$0.99", 10000, ids[0]},
        {"中金币包", "1000", "120000", "$9.99", 120000, ids[1]},
        {"大金币包", "2000", "280000", "$19.99", 280000, ids[2]},
    };
}

int StoreProducts::goldFor(const std::string& productId) {
    for (const GoldPack& pack : packs()) {
        if (pack.productId == productId) return pack.gold;
    }
    return 0;
}
