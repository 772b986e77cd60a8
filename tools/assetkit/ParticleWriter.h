// Writer of particle files (".opt"): the mark "OPT+", the 38 emitter values in file order and
// the particle picture as an embedded packed image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetkit {

// The emitter values of a particle file, in file order.
struct ParticleSpec {
    int xVar = 0, yVar = 0;
    int maxParticle = 10;
    int life = 1000, lifeVar = 0;
    int startSize = 16, startSizeVar = 0;
    int finishSize = 16, finishSizeVar = 0;
    int flyAngle = 90, flyAngleVar = 0;
    int rotationStart = 0, rotationStartVar = 0;
    int rotationEnd = 0, rotationEndVar = 0;
    int speed = 100, speedVar = 0;
    int gravityX = 0, gravityY = 0;
    int startRed = 255, startRedVar = 0;
    int startGreen = 255, startGreenVar = 0;
    int startBlue = 255, startBlueVar = 0;
    int startAlpha = 255, startAlphaVar = 0;
    int finishRed = 255, finishRedVar = 0;
    int finishGreen = 255, finishGreenVar = 0;
    int finishBlue = 255, finishBlueVar = 0;
    int finishAlpha = 0, finishAlphaVar = 0;
    int source = 0x0302;       // SRC_ALPHA
    int destination = 0x0001;  // ONE
    int emissionRate = 30;

    // The 38 values in file order.
    std::vector<int> values() const;
};

class ParticleWriter {
public:
    // The whole file around an already packed picture (a complete ".opd" file).
    static std::vector<uint8_t> write(const ParticleSpec& spec, const std::vector<uint8_t>& opd);
    // The same with the picture packed from RGBA pixels (top row first). Empty on bad
    // arguments, with the reason in `error`.
    static std::vector<uint8_t> writeRGBA(const ParticleSpec& spec, const uint8_t* rgba, int width,
                                          int height, std::string* error = nullptr);
    // A soft round dot of side `size`: white, alpha falling from the centre to the edge.
    static std::vector<uint8_t> roundDotRGBA(int size);
};

}  // namespace assetkit
