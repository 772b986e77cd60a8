// The registry's particle templates: loaded once by file number, shared, and a bad file
// remembered as missing.
#include <gtest/gtest.h>

#include "assetkit/ParticleWriter.h"
#include "engine/Log.h"
#include "fixtures/SpriteFixtures.h"
#include "particle/OptEmitData.h"
#include "sprite/SpriteList.h"

namespace {

TEST(ParticleRegistry, LoadsEachTemplateOnceAndSharesIt) {
    ScopedSpriteAssets assets;
    assetkit::ParticleSpec spec;
    spec.maxParticle = 7;
    auto dot = assetkit::ParticleWriter::roundDotRGBA(8);
    assets.files().put("base/particles/23.opt",
                       assetkit::ParticleWriter::writeRGBA(spec, dot.data(), 8, 8));

    // The file is already in place, yet this lookup answers null: it only finds what checkParticle
    // has loaded and never loads by itself.
    EXPECT_EQ(SpriteList::getParticleSprite(23), nullptr);  // not asked for yet
    OptEmitData* first = SpriteList::checkParticle(23);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SpriteList::checkParticle(23), first);
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(SpriteList::getParticleSprite(23), nullptr);
    EXPECT_EQ(SpriteList::getParticleSprite(23)->getID(), 23);
    // Two checkParticle calls for 23 leave one entry. The exact count also needs the list to be
    // empty when the test starts.
    EXPECT_EQ(SpriteList::particleList.size(), 1u);
}

TEST(ParticleRegistry, MissingOrBrokenFilesAnswerNoneAndAreReadOnce) {
    ScopedSpriteAssets assets;
    // File 9 exists but holds just six bytes, while 6000 is never put, so both kinds of failure
    // are covered.
    assets.files().put("base/particles/9.opt", {'O', 'P', 'T', '+', 0, 0});
    engine::ScopedLogCapture capture;
    EXPECT_EQ(SpriteList::checkParticle(6000), nullptr);
    EXPECT_EQ(SpriteList::checkParticle(9), nullptr);
    const size_t logged = capture.log().lines().size();
    // Without this, the final comparison would pass as 0 == 0 even if failed reads logged nothing
    // and were repeated.
    EXPECT_GT(logged, 0u);
    EXPECT_EQ(SpriteList::checkParticle(9), nullptr);
    EXPECT_EQ(SpriteList::checkParticle(6000), nullptr);
    EXPECT_EQ(capture.log().lines().size(), logged);  // not read again
}

}  // namespace
