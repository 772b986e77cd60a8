// The purchase tokens whose gold has been credited, kept in the record "pay_db" (int count,
// then count UTF tokens, oldest first) so that a store that reports the same purchase again,
// in this run or a later one, is not paid twice. The newest kKept tokens are kept: stores
// repeat a report soon after the purchase, not years later.
#pragma once

#include <string>

class PurchaseTokens {
public:
    static constexpr int kKept = 256;

    static bool isCredited(const std::string& token);
    // Adds the token to the record without flushing the store: the caller's gold save, which
    // flushes, commits both together, so a crash cannot keep one without the other.
    static void addUnflushed(const std::string& token);
};
