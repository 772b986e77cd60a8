// The colour and blend record passed down a sprite tree when it is drawn. Each level takes
// its own copy, multiplies in its tint and, while the blend is still 0 (normal), may set one.
#pragma once

struct SP_PROPERTY {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
    int blend = 0;
    // Carried along with the record and never read.
    int reserved[6] = {0, 0, 0, 0, 0, 0};
};
