// Fuzz target of the shader-file reader: any bytes are split into their two sections or
// refused with a reason, never read outside the text. A split that succeeds must hand back
// sections that lie inside the input.
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "assetkit/ShaderWriter.h"
#include "graphics/OpenShader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string vertex, fragment, error;
    if (OpenShader::extractSections(text, vertex, fragment, error)) {
        if (text.find(vertex) == std::string::npos || text.find(fragment) == std::string::npos) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    const std::pair<const char*, const char*> programs[] = {
        {"uniform mat4 u_PMW;\nattribute vec4 a_Position;\nattribute vec4 a_Color;\n"
         "varying vec4 v_Color;\nvoid main() {\n    v_Color = a_Color;\n"
         "    gl_Position = u_PMW * a_Position;\n}\n",
         "precision mediump float;\nvarying vec4 v_Color;\n"
         "void main() {\n    gl_FragColor = v_Color;\n}\n"},
        {"V", "F"},
        {"\r\nv\r\n", "\nf"},
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& [vertex, fragment] : programs) {
        const std::string text = assetkit::ShaderWriter::write(vertex, fragment);
        seeds.emplace_back(text.begin(), text.end());
    }
    const std::string reversed = "[FRAGMENT]\nF[/FRAGMENT]\n[VERTEX]\nV[/VERTEX]\n";
    seeds.emplace_back(reversed.begin(), reversed.end());
    return seeds;
}
