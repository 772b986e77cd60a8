// The record exchanged with the platform application's Java side: which bridge it belongs to,
// a command, and five each of booleans, integers and UTF-8 strings. The Java class of the same
// name has fields with these names.
#pragma once

#include <string>

struct JNI_DATA {
    int type = 0;  // the bridge: 2 ads, 3 store
    int cmd = 0;   // the command within the bridge
    bool bool1 = false, bool2 = false, bool3 = false, bool4 = false, bool5 = false;
    int int1 = 0, int2 = 0, int3 = 0, int4 = 0, int5 = 0;
    std::string str1, str2, str3, str4, str5;

    bool operator==(const JNI_DATA&) const = default;
};
