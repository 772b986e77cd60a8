// Particle files from emitter values and a picture.
#include "assetkit/ParticleWriter.h"

#include <cmath>

#include "assetkit/OpdWriter.h"
#include "data/OutputStream.h"

namespace assetkit {

namespace {
// Turns emitter values and a picture into the bytes of one particle file. write lays out the mark,
// the values in the order values() gives them, then the picture's length and bytes, and takes the
// picture exactly as handed in. writeRGBA packs raw pixels with OpdWriter first and passes the
// result on to write. roundDotRGBA makes pixels in the layout writeRGBA takes.
constexpr int kMark = 0x4F50542B;  // "OPT+"
}  // namespace

// The order here is the file layout: write sends the list out as it stands, with no count or tags.
// Adding, dropping or moving an entry shifts what follows, the picture length included.
std::vector<int> ParticleSpec::values() const {
    return {xVar,           yVar,          maxParticle,      life,          lifeVar,
            startSize,      startSizeVar,  finishSize,       finishSizeVar, flyAngle,
            flyAngleVar,    rotationStart, rotationStartVar, rotationEnd,   rotationEndVar,
            speed,          speedVar,      gravityX,         gravityY,      startRed,
            startRedVar,    startGreen,    startGreenVar,    startBlue,     startBlueVar,
            startAlpha,     startAlphaVar, finishRed,        finishRedVar,  finishGreen,
            finishGreenVar, finishBlue,    finishBlueVar,    finishAlpha,   finishAlphaVar,
            source,         destination,   emissionRate};
}

std::vector<uint8_t> ParticleWriter::write(const ParticleSpec& spec,
                                           const std::vector<uint8_t>& opd) {
    OutputStream out;
    out.writeInt(kMark);
    for (int v : spec.values()) out.writeInt(v);
    out.writeInt(static_cast<int>(opd.size()));
    out.writeBuf(opd);
    return out.bytes();
}

std::vector<uint8_t> ParticleWriter::writeRGBA(const ParticleSpec& spec, const uint8_t* rgba,
                                               int width, int height, std::string* error) {
    const std::vector<uint8_t> opd = OpdWriter::writeRGBA(rgba, width, height, {}, error);
    // An empty result is the packer's sign of failure, and it was given `error` to fill, so no
    // message is added here.
    if (opd.empty())
        return {};
    return write(spec, opd);
}

std::vector<uint8_t> ParticleWriter::roundDotRGBA(int size) {
    if (size <= 0)
        return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    // Distances run between pixel centres, so for size 4 the middle is 1.5 and the radius 2. An
    // inner pixel is 0.71 away, giving d = 0.35 and alpha 165; a corner is 2.12 away, giving d =
    // 1.06 and alpha 0.
    const double c = (size - 1) / 2.0;
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c) / r;
            // Beyond the radius 1 - d turns negative, which would not fit the unsigned alpha byte.
            const double a = d >= 1.0 ? 0.0 : 1.0 - d;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0));
        }
    }
    return rgba;
}

}  // namespace assetkit
