// Small helpers used everywhere: the game's random numbers, box and circle overlap tests,
// the direction between two points, number and text conversion, and logging.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextureGL;

class Util {
public:
    // 0 when n is 0; otherwise (lrand48() + ++randomIndex) mod n. The 48-bit generator is the
    // one srand48 and lrand48 define (X = (0x5DEECE66D X + 11) mod 2^48, the top 31 bits
    // returned), kept here so the particles' many draws cost a few instructions each.
    static int getRandom(int n) {
        if (n == 0) return 0;
        // Wraps instead of overflowing in very long runs.
        randomIndex = static_cast<int>(static_cast<unsigned>(randomIndex) + 1u);
        randomState = (randomState * 0x5DEECE66Dull + 0xBu) & ((1ull << 48) - 1);
        // The draw is below 2^31, so the sum stays within a 64-bit long.
        const long v = (static_cast<long>(randomState >> 17) + randomIndex) % n;
        return static_cast<int>(v);
    }
    static int getRandom(int a, int b);  // a .. b-1
    // Seeds the 48-bit generator as srand48 does and restarts randomIndex, so a run is a
    // function of its seed.
    static void seedRandom(long seed);
    static int getRandomIndex() { return randomIndex; }

    // Boxes given by centre and size; touching edges overlap.
    static bool isBoxCollide(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
        // Halves rounded toward minus infinity, as an arithmetic shift gives.
        const int hw1 = w1 >> 1, hh1 = h1 >> 1, hw2 = w2 >> 1, hh2 = h2 >> 1;
        if (x1 + hw1 < x2 - hw2)
            return false;
        if (x2 + hw2 < x1 - hw1)
            return false;
        if (y1 + hh1 < y2 - hh2)
            return false;
        if (y2 + hh2 < y1 - hh1)
            return false;
        return true;
    }
    // Circles overlap strictly: touching circles do not. (Inline: the board's probes ask it
    // several times per piece and frame.)
    static bool isRoundCollide(int x1, int y1, int r1, int x2, int y2, int r2) {
        const long long dx = x1 - x2, dy = y1 - y2, r = static_cast<long long>(r1) + r2;
        return dx * dx + dy * dy < r * r;
    }
    // Direction from point 1 to point 2 in degrees, 0..360, 90 straight up; 0 for equal points.
    static float getAngle(float x1, float y1, float x2, float y2);

    static std::string parseString(int n);
    // The number at the start of the text (0 when there is none).
    static int parseInt(const std::string& s);

    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Draws text made of digits and '/', ':', '$', 'x', '.' from a digit set (index 0..9 the
    // digits, 10..14 those signs), tinted 0xRRGGBBAA, with y the bottom of the pictures. Every
    // byte advances by the first picture's width plus spacing; a byte without a picture in the
    // set leaves its space empty. align 1: right-aligned on x, 4: centred on x, else left.
    // Defined with the graphics library, which does the drawing.
    static void drawNumber(const std::vector<TextureGL*>& digits, const std::string& text,
                           int rgba, int x, int y, int align, int spacing);

private:
    static int randomIndex;
    static uint64_t randomState;  // the generator's 48 bits
};
