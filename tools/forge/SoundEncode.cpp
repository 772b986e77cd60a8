// MP3 encoding of rendered sounds with LAME, settings pinned for repeatable bytes.
#include <lame.h>

#include <algorithm>

#include "assetkit/BuildCache.h"
#include "forge/SoundModule.h"

namespace forge {

// Turns mono 16-bit samples into MP3 bytes, going through the build cache so that unchanged sounds
// need not be encoded again. encode builds the cache key from the settings and hands the samples
// over as the cached input; encodeUncached does the LAME work when the cache calls for it. An
// empty result means failure, with the reason passed back through error when the caller gave one.
std::vector<uint8_t> SoundEncoder::encode(const std::vector<int16_t>& samples, int rate,
                                          std::string* error) {
    // The key names LAME's version and every setting below: change it with them.
    const std::vector<std::string> key = {"lame mono cbr quality 2 no-vbr-tag no-id3",
                                          get_lame_version(), std::to_string(rate),
                                          std::to_string(kBitrate)};
    std::string failure;
    std::vector<uint8_t> out = assetkit::cachedStep(
        key, samples.data(), samples.size() * sizeof(int16_t),
        [&] { return encodeUncached(samples, rate, &failure); });
    if (out.empty() && error)
        *error = failure;
    return out;
}

// The LAME handle is owned here, so every return after a successful lame_init has to close it
// first.
std::vector<uint8_t> SoundEncoder::encodeUncached(const std::vector<int16_t>& samples, int rate,
                                                  std::string* error) {
    lame_global_flags* gf = lame_init();
    if (gf == nullptr) {
        if (error)
            *error = "LAME could not start";
        return {};
    }
    lame_set_num_channels(gf, 1);
    // Input and output rates are equal, which keeps LAME from choosing another output rate and
    // resampling.
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_mode(gf, MONO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kBitrate);
    lame_set_quality(gf, 2);
    // No Xing/LAME header frame (it carries the encoder's version) and no ID3 tags.
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    std::vector<uint8_t> out;
    if (lame_init_params(gf) < 0) {
        if (error)
            *error = "LAME refused the settings";
        lame_close(gf);
        return {};
    }
    const size_t chunk = 8192;
    // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes: 10240 + 7200 =
    // 17440 for a chunk of 8192.
    std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
    for (size_t at = 0; at < samples.size(); at += chunk) {
        const int count = static_cast<int>(std::min(chunk, samples.size() - at));
        // Mono input: the right channel is ignored.
        const int written = lame_encode_buffer(gf, samples.data() + at, nullptr, count,
                                               buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            if (error)
                *error = "LAME failed to encode (" + std::to_string(written) + ")";
            lame_close(gf);
            return {};
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds back samples until a frame is full; without the flush the end of the sound would
    // be lost.
    const int flushed = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (flushed > 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);
    lame_close(gf);
    return out;
}

}  // namespace forge
