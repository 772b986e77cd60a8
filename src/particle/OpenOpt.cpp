// Loading of particle files into template emitters.
#include "particle/OpenOpt.h"

#include <memory>

#include "data/InputStream.h"
#include "engine/Log.h"
#include "graphics/OpenOpd.h"
#include "graphics/TextureGL.h"
#include "particle/OptEmit.h"
#include "particle/OptEmitData.h"

namespace {
constexpr const char* kTag = "particle";
}  // namespace

// Consumes the mark, leaving the stream at the first emitter value for loadValues().
bool OpenOpt::checkHead(InputStream& in) {
    return in.readInt() == kMark;
}

// The values carry no tags: position alone gives each its meaning, so the order of these calls is
// the file format. There are 38 integers of 4 bytes, 152 bytes in all. Failure is checked once at
// the end, so on false `d` may hold meaningless values and must be discarded.
bool OpenOpt::loadValues(InputStream& in, OptEmitData& d) {
    d.setxVar(in.readInt());
    d.setyVar(in.readInt());
    d.setMaxParticle(in.readInt());
    d.setLife(in.readInt());
    d.setLifeVar(in.readInt());
    d.setStartSize(in.readInt());
    d.setStartSizeVar(in.readInt());
    d.setFinishSize(in.readInt());
    d.setFinishSizeVar(in.readInt());
    d.setFlyAngle(in.readInt());
    d.setFlyAngleVar(in.readInt());
    d.setRotationStart(in.readInt());
    d.setRotationStartVar(in.readInt());
    d.setRotationEnd(in.readInt());
    d.setRotationEndVar(in.readInt());
    d.setSpeed(in.readInt());
    d.setSpeedVar(in.readInt());
    d.setGravityX(in.readInt());
    d.setGravityY(in.readInt());
    d.setStartRed(in.readInt());
    d.setStartRedVar(in.readInt());
    d.setStartGreen(in.readInt());
    d.setStartGreenVar(in.readInt());
    d.setStartBlue(in.readInt());
    d.setStartBlueVar(in.readInt());
    d.setStartAlpha(in.readInt());
    d.setStartAlphaVar(in.readInt());
    d.setFinishRed(in.readInt());
    d.setFinishRedVar(in.readInt());
    d.setFinishGreen(in.readInt());
    d.setFinishGreenVar(in.readInt());
    d.setFinishBlue(in.readInt());
    d.setFinishBlueVar(in.readInt());
    d.setFinishAlpha(in.readInt());
    d.setFinishAlphaVar(in.readInt());
    d.setSoure(in.readInt());
    d.setDestination(in.readInt());
    d.setEmissionRate(in.readInt());
    return !in.failed();
}

OptEmit* OpenOpt::load(int id, const std::string& path) {
    InputStream in;
    if (!in.open(path)) {
        engine::logFormat(kTag, "%s: the particle file cannot be read", path.c_str());
        return nullptr;
    }
    // The path goes along as the name because it also forms the key for the atlas lookup, besides
    // appearing in the log.
    return load(id, in, path);
}

// `name` must be the path the content was packed under if the atlas picture is to be found; any
// other name falls back to the embedded picture.
OptEmit* OpenOpt::load(int id, const uint8_t* bytes, int size, const std::string& name) {
    InputStream in;
    in.open(bytes, size);
    return load(id, in, name);
}

// Reads the mark, the values, the picture length and the picture, in that order. Each failure is
// logged and returns null, and the unique_ptr then frees the half-built data.
OptEmit* OpenOpt::load(int id, InputStream& in, const std::string& name) {
    const char* file = name.c_str();
    if (!checkHead(in)) {
        engine::logFormat(kTag, "%s: bad mark (not a particle file)", file);
        return nullptr;
    }
    auto data = std::make_unique<OptEmitData>();
    if (!loadValues(in, *data)) {
        engine::logFormat(kTag, "%s: truncated emitter values", file);
        return nullptr;
    }
    // Too large a count is lowered rather than refused, and this happens before the emitter is
    // constructed from the data.
    if (data->getMaxParticle() > OptEmit::kMaxEmitterParticles) {
        engine::logFormat(kTag, "%s: asks for %d particles; %d are emitted", file,
                          data->getMaxParticle(), OptEmit::kMaxEmitterParticles);
        data->setMaxParticle(OptEmit::kMaxEmitterParticles);
    }
    const int length = in.readInt();
    if (in.failed()) {
        engine::logFormat(kTag, "%s: truncated before the picture length", file);
        return nullptr;
    }
    // Checked before readBuf() so that a corrupt length never sets the size of a read. With 100
    // bytes left, a length of 100 passes and 101 is refused; bytes after the picture are ignored.
    if (length <= 0 || length > in.remaining()) {
        engine::logFormat(kTag, "%s: picture of %d bytes, but %d bytes are left", file, length,
                          in.remaining());
        return nullptr;
    }
    const std::vector<uint8_t> picture = in.readBuf(length);
    std::unique_ptr<OpdImage> image =
        OpenOpd::load(picture.data(), length, name + " (embedded picture)");
    if (!image) {
        engine::logFormat(kTag, "%s: the embedded picture cannot be decoded", file);
        return nullptr;
    }
    // The content compiler may also have packed the picture into an atlas page, named by the
    // file's path and "#picture": drawing from the page lets particles share the draw calls of
    // the pictures around them. The embedded picture is still checked above, and used when
    // the page does not hold a picture of its size.
    std::unique_ptr<TextureGL> view = TextureGL::fromAtlas(name + kAtlasSuffix);
    // The sizes must agree because the emitter values were written for the embedded picture. When
    // the page is used, the decoded image is freed on return.
    if (view && view->getWidth() == image->getWidth() && view->getHeight() == image->getHeight())
        data->setTexture(std::move(view));
    else
        data->setTexture(std::make_unique<TextureGL>(std::move(image)));
    // release() gives up ownership as the emitter takes the raw pointer, so nothing that can fail
    // may come between the two. The caller receives a newly allocated emitter.
    return new OptEmit(id, data.release());
}
