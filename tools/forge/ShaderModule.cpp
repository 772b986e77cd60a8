// The shaders module: joins each program's vertex and fragment source into the runtime
// shader file the drawing context reads. Without a shaders folder it makes nothing.
#include "assetkit/ShaderWriter.h"
#include "forge/Modules.h"

namespace forge {

void buildShaders(BuildContext& ctx) {
    std::error_code ec;
    if (!std::filesystem::is_directory(ctx.sourceRoot / "shaders", ec))
        return;
    int built = 0;
    for (const assetkit::ShaderProgram& program : assetkit::ShaderWriter::programs()) {
        const std::string vertName = "shaders/" + program.source + ".vert";
        const std::string fragName = "shaders/" + program.source + ".frag";
        const auto vertex = ctx.readSource(vertName);
        const auto fragment = ctx.readSource(fragName);
        if (!vertex || !fragment)
            continue;
        std::string error;
        const std::string text = assetkit::ShaderWriter::write(*vertex, *fragment, &error);
        if (text.empty()) {
            ctx.diag.error(ctx.displayName("shaders/" + program.source), 0, error);
            continue;
        }
        if (ctx.emit("base/shaders/" + program.runtime,
                     std::vector<uint8_t>(text.begin(), text.end()), ctx.displayName(vertName))) {
            ++built;
        }
    }
    ctx.progress.report("shaders", std::to_string(built) + " programs");
}

}  // namespace forge
