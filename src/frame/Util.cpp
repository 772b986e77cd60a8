// Random numbers, overlap tests, angles, conversions.
#include "frame/Util.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>

#include "engine/Log.h"

int Util::randomIndex = 0;
// An unseeded generator starts from 0, as the C library's does.
uint64_t Util::randomState = 0;

int Util::getRandom(int a, int b) { return a + getRandom(b - a); }

void Util::seedRandom(long seed) {
    // srand48: the seed's low 32 bits above the fixed low half 0x330E.
    randomState = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330Eu;
    randomIndex = 0;
}

float Util::getAngle(float x1, float y1, float x2, float y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return 0;
    double a = std::acos(dx / len) * 180 / 3.1415926;
    return static_cast<float>(dy >= 0 ? a : 360 - a);
}

std::string Util::parseString(int n) { return std::to_string(n); }

int Util::parseInt(const std::string& s) { return std::atoi(s.c_str()); }

void Util::log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    engine::logFormatV("game", format, args);
    va_end(args);
}
