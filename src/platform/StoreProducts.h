// The three gold packs sold through the platform store: what the panel shows, what the store
// is asked for, and what a successful purchase credits. The store product identifiers belong
// to the store account, so they are a setting ("store_product_ids": three identifiers
// separated by commas) with defaults; the purchase request and the result matching both read
// them here.
#pragma once

#include <string>
#include <vector>

struct GoldPack {
    std::string name;        // sent to the store
    std::string priceText;   // sent to the store
    std::string goldShown;   // drawn on the panel
    std::string priceShown;  // drawn on the panel
    int gold = 0;            // credited on success
    std::string productId;   // from the setting
};

class StoreProducts {
public:
    static constexpr const char* kSetting = "store_product_ids";
    static constexpr const char* kDefault =
        "orchard.gold.10000,orchard.gold.120000,orchard.gold.280000";

    // The packs, top row first. A setting that does not hold three distinct non-empty
    // identifiers is logged and the defaults are used.
    static std::vector<GoldPack> packs();
    // The gold a purchase of the identifier credits; 0 for an identifier of no pack.
    static int goldFor(const std::string& productId);
};
