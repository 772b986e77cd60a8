// The visual effects that actions start (particle bursts, one-shot effect sprites) and the
// sounds they play. Effects take no part in the rules: nothing reads them back.
#pragma once

#include <string>

class MapLayer;

class ActionEffects {
public:
    // Particle effect `particleId` at (x, y), depth z.
    static void particle(int particleId, int x, int y, int z, MapLayer* map);
    // One play of effect sprite `spriteId` at (x, y), depth z.
    static void light(int spriteId, int x, int y, int z, MapLayer* map);
    static void sound(const std::string& name);
};
