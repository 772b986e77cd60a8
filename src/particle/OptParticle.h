// One particle: a textured quad that moves, grows, turns and fades on the run clock from its
// birth to the end of its life. Its values are drawn at random once, when it is built from
// the template data; motion happens only while it is drawn.
#pragma once

#include <cstdint>

class OptEmitData;
class TextureGL;

class OptParticle {
public:
    // Builds a particle of the data at the emitter's position (x, y), drawing its random
    // values in the file's order through Util::getRandom. A life that comes out at 0 or
    // below is taken as 1 ms, so the fading never divides by zero.
    OptParticle(const OptEmitData& data, int x, int y, int64_t now);

    // Moves the particle by the time since its last draw and draws it centred at
    // (x + dx, y + dy) with the size, colour and rotation of its age. Nothing once it is over; it
    // becomes over at the first draw at or after the end of its life (and is still drawn then).
    void draw(int dx, int dy);

    bool isOver() const { return over; }

    int getX() const { return x; }
    int getY() const { return y; }
    int getLife() const { return life; }
    int getStartSize() const { return startSize; }
    int getFinishSize() const { return finishSize; }
    int getFlyAngle() const { return flyAngle; }
    int getSpeed() const { return speed; }
    int64_t getBirthTime() const { return birthTime; }
    // The values of the last draw (the start values before the first), worked out when asked:
    // a headless run that only counts quads never needs them.
    int getSize() const { return interpolate(startSize, finishSize, shownElapsed, life); }
    int getRed() const { return interpolate(startRed, finishRed, shownElapsed, life); }
    int getGreen() const { return interpolate(startGreen, finishGreen, shownElapsed, life); }
    int getBlue() const { return interpolate(startBlue, finishBlue, shownElapsed, life); }
    int getAlpha() const { return interpolate(startAlpha, finishAlpha, shownElapsed, life); }
    int getRotation() const { return interpolate(rotationStart, rotationEnd, shownElapsed, life); }
    int getSourceBlend() const { return sourceBlend; }
    int getDestinationBlend() const { return destinationBlend; }

    // start + elapsed * (finish - start) / life, the change computed in single precision and
    // truncated toward zero; elapsed is at most life.
    static int interpolate(int start, int finish, int64_t elapsed, int life);

private:
    TextureGL* texture;  // the template's picture, not owned
    int x, y;
    int life;
    int startSize, finishSize;
    int flyAngle;
    // The cosine and sine of the flying angle, which never changes.
    float flyCos, flySin;
    int rotationStart, rotationEnd;
    int speed;
    int gravityX, gravityY;
    int startRed, startGreen, startBlue, startAlpha;
    int finishRed, finishGreen, finishBlue, finishAlpha;
    int sourceBlend, destinationBlend;
    int64_t birthTime;
    int64_t lastDrawTime;
    bool over = false;
    float driftX = 0.0f;
    float driftY = 0.0f;
    // The time since birth (at most the life) at the last draw.
    int64_t shownElapsed = 0;
};
