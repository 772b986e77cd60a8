// Particle sources (content/particles/N.txt) to the game's particle files
// (base/particles/N.opt): the emitter values and the particle picture.
//
//   picture effects/glow_dot.svg [W H]   the particle picture (SVG of content/art)
//   count 12                             particles emitted in all (and alive at most)
//   rate 60                              particles per second
//   spread X Y                           birth area around the emitter, units
//   life MS [SPREAD]                     lifetime (above 0)
//   size START [SPREAD] to FINISH [SPREAD]
//   angle DEGREES [SPREAD]               direction of flight, 90 = up
//   spin START [SPREAD] to END [SPREAD]  picture rotation over the life
//   speed UNITS [SPREAD]                 units per second
//   gravity X Y
//   colour R G B A [to R G B A]          at birth and at the end of life, 0..255
//   colour-spread R G B A [to R G B A]
//   blend add|normal
// A missing SPREAD is 0; values left out keep their defaults.
#pragma once

#include <optional>
#include <vector>

#include "assetkit/ParticleWriter.h"
#include "forge/ArtRaster.h"
#include "forge/BuildContext.h"

namespace forge {

struct ParticleSource {
    int number = 0;
    std::string file;
    assetkit::ParticleSpec spec;
    std::string svg;
    int width = 0, height = 0;
    int pictureLine = 0;
};

// Parses one source; none after reporting its errors.
std::optional<ParticleSource> readParticleSource(BuildContext& ctx,
                                                 const std::filesystem::path& file);
// The ".opt" bytes of a source (its picture rasterised); empty after reporting an error.
std::vector<uint8_t> buildParticleFile(BuildContext& ctx, const ParticleSource& source);

void buildParticles(BuildContext& ctx);

}  // namespace forge
