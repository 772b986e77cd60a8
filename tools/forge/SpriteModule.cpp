// The sprites module: every content/sprites/*.txt to its sprite folder, except
// content/sprites/textures.txt, which lists the stand-alone pictures of the screen pools:
//   texture ui/game/tips_board screen/tips_board.svg [W H]   -> base/ui/game/tips_board.opd
#include "assetkit/OpdWriter.h"
#include "forge/ArtModules.h"
#include "forge/ArtPicture.h"
#include "forge/SourceText.h"
#include "forge/SpriteSource.h"

namespace forge {

namespace {

// Runs over the sprite sources and sends each down one of two paths. The texture list goes to
// `buildTextures`, which writes one picture per line; the others are read, compiled and emitted as
// a whole sprite. A failure skips just that line or source, so one run reports as many mistakes as
// it can. The final counts cover successes alone.
constexpr const char* kTextures = "textures.txt";

int buildTextures(BuildContext& ctx, const std::filesystem::path& file) {
    const auto text = ctx.readSource(file);
    // Nothing was built, so the caller's total stays as it is.
    if (!text)
        return 0;
    const std::string name = ctx.displayName(file);
    const SourceText src = SourceText::parse(name, *text, &ctx.diag);
    int built = 0;
    for (const SourceLine& line : src.lines()) {
        // Counting the key, 3 words is the form without a size and 5 the form with one; a width
        // without a height is refused.
        if (line.key() != "texture" || (line.size() != 3 && line.size() != 5)) {
            ctx.diag.error(name, line.number, "expected: texture ui/FOLDER/NAME FILE.svg [W H]");
            continue;
        }
        const std::string& path = line.words[1];
        if (!isPlainRelativePath(path) || path.rfind("ui/", 0) != 0) {
            ctx.diag.error(name, line.number, "texture: expected a plain path under ui/");
            continue;
        }
        // Zeros are passed on when the line gives no size.
        int w = 0, h = 0;
        if (line.size() == 5) {
            w = wordInt(src, line, 3, "width", 1, ArtRaster::kMaxSide, ctx.diag).value_or(0);
            h = wordInt(src, line, 4, "height", 1, ArtRaster::kMaxSide, ctx.diag).value_or(0);
            // The minimum of 1 makes 0 a clear sign of failure. Both words are read before this
            // test, so two bad ones give two messages.
            if (w == 0 || h == 0)
                continue;
        }
        const auto picture = loadArtPicture(ctx, line.words[2], w, h, name, line.number);
        if (!picture)
            continue;
        std::vector<uint8_t> opd =
            assetkit::OpdWriter::writeRGBA(picture->pixels.data(), picture->width, picture->height);
        if (ctx.emit("base/" + path + ".opd", std::move(opd), name, line.number))
            ++built;
    }
    return built;
}

}  // namespace

void buildSprites(BuildContext& ctx) {
    int sprites = 0;
    int textures = 0;
    for (const auto& file : ctx.listSources("sprites", ".txt")) {
        if (file.filename() == kTextures) {
            textures += buildTextures(ctx, file);
            continue;
        }
        const auto source = SpriteSourceReader::read(ctx, file);
        if (!source)
            continue;
        const auto compiled = SpriteCompiler::compile(ctx, *source);
        // `emit` runs only on a compiled sprite, and a sprite counts only when all its files were
        // emitted.
        if (compiled && SpriteCompiler::emit(ctx, *source, *compiled))
            ++sprites;
    }
    ctx.progress.report("sprites", std::to_string(sprites) + " sprite folders, " +
                                       std::to_string(textures) + " textures");
}

}  // namespace forge
