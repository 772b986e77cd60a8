// Reader of particle files (".opt"): the mark "OPT+", 38 big-endian ints of emitter
// parameters and an embedded packed image, the particle picture. The result is a template
// emitter whose data the registry hands to every emitter of that effect.
//
// A file that is missing, has another mark, is cut short anywhere, or embeds a picture that
// cannot be decoded is refused: load answers null and logs the reason with the file's name.
#pragma once

#include <cstdint>
#include <string>

class InputStream;
class OptEmit;
class OptEmitData;

class OpenOpt {
public:
    static constexpr int kMark = 0x4F50542B;  // "OPT+"
    static constexpr int kValueCount = 38;    // the ints between the mark and the picture
    // The atlas table names a particle file's packed picture by the file's path and this.
    static constexpr const char* kAtlasSuffix = "#picture";

    // Reads a particle file (the path is used unchanged) into a new template emitter with the
    // given id; the caller owns it. Null when the file is refused.
    static OptEmit* load(int id, const std::string& path);
    static OptEmit* load(const std::string& path) { return load(0, path); }
    // The same for bytes in memory; `name` names them in the log.
    static OptEmit* load(int id, const uint8_t* bytes, int size, const std::string& name);
    static OptEmit* load(int id, InputStream& in, const std::string& name);

    // Reads the mark and answers whether it is "OPT+".
    static bool checkHead(InputStream& in);
    // Reads the 38 values in file order into the data (false when the stream runs dry).
    static bool loadValues(InputStream& in, OptEmitData& data);
};
