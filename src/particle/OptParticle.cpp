// Building, moving and drawing one particle.
#include "particle/OptParticle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/SystemTime.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"
#include "particle/OptEmitData.h"

namespace {

// Sums and conversions saturate at the int range: file values are outside input, and a
// particle must not overflow however far it flies.
int clampToInt(double v) {
    if (!(v == v))
        return 0;  // NaN
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);  // truncates toward zero
}

// The same saturation for a sum of two ints, which a 64-bit integer holds exactly.
int clampSum(int64_t s) {
    if (s >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (s <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}

int addClamped(int a, int b) {
    return clampSum(static_cast<int64_t>(a) + b);
}

// value + random [0, spread)
int withSpread(int value, int spread) {
    return addClamped(value, Util::getRandom(spread));
}

// random [-spread/2, spread/2) with the half rounded toward zero: Util::getRandom(-h, h),
// with the sum widened, since a negative spread in a damaged file would overflow it.
int centredSpread(int spread) {
    const int h = spread / 2;
    return clampSum(-static_cast<int64_t>(h) + Util::getRandom(2 * h));
}

// A particle that has flown this far is off every screen; it is not drawn, so the quad's
// corner arithmetic stays well inside the int range.
constexpr int kDrawLimit = 1 << 28;
bool onPlane(int v) {
    return v > -kDrawLimit && v < kDrawLimit;
}

}  // namespace

OptParticle::OptParticle(const OptEmitData& d, int emitX, int emitY, int64_t now)
    : texture(d.getTexture()) {
    // The random draws come in this order, so a seeded run gives the same particles.
    life = withSpread(d.getLife(), d.getLifeVar());
    startSize = withSpread(d.getStartSize(), d.getStartSizeVar());
    finishSize = withSpread(d.getFinishSize(), d.getFinishSizeVar());
    flyAngle = addClamped(d.getFlyAngle(), centredSpread(d.getFlyAngleVar()));
    rotationStart = withSpread(d.getRotationStart(), d.getRotationStartVar());
    rotationEnd = withSpread(d.getRotationEnd(), d.getRotationEndVar());
    speed = withSpread(d.getSpeed(), d.getSpeedVar());
    startRed = withSpread(d.getStartRed(), d.getStartRedVar());
    startGreen = withSpread(d.getStartGreen(), d.getStartGreenVar());
    startBlue = withSpread(d.getStartBlue(), d.getStartBlueVar());
    startAlpha = withSpread(d.getStartAlpha(), d.getStartAlphaVar());
    finishRed = withSpread(d.getFinishRed(), d.getFinishRedVar());
    finishGreen = withSpread(d.getFinishGreen(), d.getFinishGreenVar());
    finishBlue = withSpread(d.getFinishBlue(), d.getFinishBlueVar());
    finishAlpha = withSpread(d.getFinishAlpha(), d.getFinishAlphaVar());
    const int offsetX = centredSpread(d.getxVar());
    const int offsetY = centredSpread(d.getyVar());
    if (life <= 0)
        life = 1;

    gravityX = d.getGravityX();
    gravityY = d.getGravityY();
    sourceBlend = d.getSoure();
    destinationBlend = d.getDestination();
    x = addClamped(emitX, offsetX);
    y = addClamped(emitY, offsetY);
    birthTime = now;
    lastDrawTime = now;
    const float theta = static_cast<float>(flyAngle) * 3.1415925f / 180.0f;
    flyCos = std::cos(theta);
    flySin = std::sin(theta);
}

int OptParticle::interpolate(int start, int finish, int64_t elapsed, int life) {
    if (life <= 0)
        return finish;
    const float e = static_cast<float>(std::clamp<int64_t>(elapsed, 0, life));
    // The difference in double: finish - start may not fit an int.
    const double diff = static_cast<double>(finish) - static_cast<double>(start);
    float change;
    if (start > finish) {
        change = -std::trunc(e * static_cast<float>(-diff) / static_cast<float>(life));
    } else {
        change = std::trunc(e * static_cast<float>(diff) / static_cast<float>(life));
    }
    return clampToInt(static_cast<double>(start) + static_cast<double>(change));
}

void OptParticle::draw(int dx, int dy) {
    if (over)
        return;
    const int64_t now = SystemTime::curSystemTime();
    const int64_t dt = now - lastDrawTime;
    shownElapsed = std::min<int64_t>(now - birthTime, life);

    const float step = static_cast<float>(dt) * static_cast<float>(speed) / 1000.0f;
    const float gx = static_cast<float>(dt) * static_cast<float>(gravityX) / 1000.0f;
    const float gy = static_cast<float>(dt) * static_cast<float>(gravityY) / 1000.0f;
    const float moveX = std::trunc(flyCos * step);
    const float moveY = std::trunc(flySin * step);
    x = clampToInt(static_cast<double>(static_cast<float>(x) + moveX + driftX));
    y = clampToInt(static_cast<double>(static_cast<float>(y) + moveY + driftY));
    driftX += gx;
    driftY += gy;

    const int drawX = addClamped(x, dx), drawY = addClamped(y, dy);
    if (texture && texture->getWidth() > 0 && texture->getHeight() > 0 && onPlane(drawX) &&
        onPlane(drawY)) {
        gltfc record;
        // A quad that is only counted needs its blend factors alone.
        if (!GraphicsGL::isCountOnly()) {
            const float size = static_cast<float>(getSize());
            record.red = static_cast<float>(getRed()) / 255.0f;
            record.green = static_cast<float>(getGreen()) / 255.0f;
            record.blue = static_cast<float>(getBlue()) / 255.0f;
            record.alpha = static_cast<float>(getAlpha()) / 255.0f;
            record.rotateX = 0.0f;
            record.rotateY = 0.0f;
            record.rotateZ = static_cast<float>(getRotation());
            record.scaleX = size / static_cast<float>(texture->getWidth());
            record.scaleY = size / static_cast<float>(texture->getHeight());
            record.scaleZ = 1.0f;
        }
        record.flip = 0;
        record.srcBlend = sourceBlend;
        record.dstBlend = destinationBlend;
        GraphicsGL::drawTexture(texture, drawX, drawY, record, 5);
    }

    if (now - birthTime >= life)
        over = true;
    lastDrawTime = now;
}
