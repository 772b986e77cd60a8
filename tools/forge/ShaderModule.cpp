// The shaders module: compiles and links each program's vertex and fragment source on
// headless GL, as the drawing context will, and joins them into the runtime shader file it
// reads. A program that does not compile is refused with the compiler's message at its file
// and line. Without a shaders folder it makes nothing.
#include "assetkit/ShaderWriter.h"
#include "forge/Modules.h"
#include "forge/ShaderCompile.h"

namespace forge {

void buildShaders(BuildContext& ctx) {
    std::error_code ec;
    if (!std::filesystem::is_directory(ctx.sourceRoot / "shaders", ec))
        return;
    const bool compile = headlessGLAvailable();
    if (!compile)
        ctx.diag.warning(ctx.displayName("shaders"), 0,
                         "no headless GL context (EGL on Mesa) here: the shaders are not compiled");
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
        if (compile) {
            const ShaderProblem problem = compileProgram(*vertex, *fragment);
            if (problem.stage != ShaderProblem::none) {
                const bool linking = problem.stage == ShaderProblem::link;
                const std::string file =
                    problem.stage == ShaderProblem::vertex ? vertName : fragName;
                ctx.diag.error(ctx.displayName(linking ? "shaders/" + program.source : file),
                               problem.line,
                               (linking ? "the program does not link: " : "does not compile: ") +
                                   problem.message);
                continue;
            }
        }
        if (ctx.emit("base/shaders/" + program.runtime,
                     std::vector<uint8_t>(text.begin(), text.end()), ctx.displayName(vertName))) {
            ++built;
        }
    }
    ctx.progress.report("shaders", std::to_string(built) + " programs" +
                                       (compile ? ", compiled and linked on headless GL" : ""));
}

}  // namespace forge
