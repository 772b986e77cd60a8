// The shared template data of a particle effect: the emitter parameters of a particle file
// (counts, life, size, direction, speed, gravity, colours, each with its random spread, blend
// factors, emission rate) and the particle picture. Emitters made from one template share it
// through a reference count; the last one to let go deletes it.
#pragma once

#include <memory>

class TextureGL;

class OptEmitData {
public:
    OptEmitData();
    ~OptEmitData();

    OptEmitData(const OptEmitData&) = delete;
    OptEmitData& operator=(const OptEmitData&) = delete;

    // The particle picture; the data owns it.
    void setTexture(TextureGL* t);
    void setTexture(std::unique_ptr<TextureGL> t);
    TextureGL* getTexture() const { return texture.get(); }

    void addReference() { ++reference; }
    void removeReference() { --reference; }
    int getReference() const { return reference; }

// One value and its setter and getter.
// clang-format off
#define OPT_VALUE(Name)                       \
public:                                       \
    void set##Name(int v) { m##Name = v; }    \
    int get##Name() const { return m##Name; } \
                                              \
private:                                      \
    int m##Name = 0;
    // clang-format on

    OPT_VALUE(xVar)
    OPT_VALUE(yVar)
    OPT_VALUE(MaxParticle)
    OPT_VALUE(Life)
    OPT_VALUE(LifeVar)
    OPT_VALUE(StartSize)
    OPT_VALUE(StartSizeVar)
    OPT_VALUE(FinishSize)
    OPT_VALUE(FinishSizeVar)
    OPT_VALUE(FlyAngle)
    OPT_VALUE(FlyAngleVar)
    OPT_VALUE(RotationStart)
    OPT_VALUE(RotationStartVar)
    OPT_VALUE(RotationEnd)
    OPT_VALUE(RotationEndVar)
    OPT_VALUE(Speed)
    OPT_VALUE(SpeedVar)
    OPT_VALUE(GravityX)
    OPT_VALUE(GravityY)
    OPT_VALUE(StartRed)
    OPT_VALUE(StartRedVar)
    OPT_VALUE(StartGreen)
    OPT_VALUE(StartGreenVar)
    OPT_VALUE(StartBlue)
    OPT_VALUE(StartBlueVar)
    OPT_VALUE(StartAlpha)
    OPT_VALUE(StartAlphaVar)
    OPT_VALUE(FinishRed)
    OPT_VALUE(FinishRedVar)
    OPT_VALUE(FinishGreen)
    OPT_VALUE(FinishGreenVar)
    OPT_VALUE(FinishBlue)
    OPT_VALUE(FinishBlueVar)
    OPT_VALUE(FinishAlpha)
    OPT_VALUE(FinishAlphaVar)
    OPT_VALUE(Soure)
    OPT_VALUE(Destination)
    OPT_VALUE(EmissionRate)

#undef OPT_VALUE

private:
    std::unique_ptr<TextureGL> texture;
    int reference = 0;
};
