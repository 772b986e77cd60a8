// The direction of dependencies, checked on the sources: every #include under src/ must point
// down the library order that src/CMakeLists.txt links (engine <- core <- data <- graphics <-
// particle <- sprite <- audio <- ui <- board <- game <- app), and the system headers that one
// folder wraps (SDL, GL and EGL, curl, jni.h, SQLite) appear only in that folder. A wrong
// include is reported as file:line with what that library may include.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The libraries each library may include (itself included). Folders that are not listed
// (subsystems still to come) may include anything except the start-up library `app`.
const std::map<std::string, std::set<std::string>>& allowedTable() {
    static const std::map<std::string, std::set<std::string>> table = [] {
        std::map<std::string, std::set<std::string>> t;
        t["engine"] = {"engine"};
        t["core"] = {"engine", "core"};
        t["data"] = {"engine", "core", "data"};
        t["graphics"] = {"engine", "core", "data", "graphics"};
        t["particle"] = {"engine", "core", "data", "graphics", "particle"};
        t["sprite"] = {"engine", "core", "data", "graphics", "particle", "sprite"};
        t["audio"] = {"engine", "core", "data", "audio"};
        t["ui"] = {"engine", "core", "data", "graphics", "particle", "sprite", "audio", "ui"};
        t["board"] = {"engine", "core",  "data", "graphics", "particle",
                      "sprite", "audio", "ui",   "board"};
        t["game"] = {"engine", "core",  "data", "graphics", "particle",
                     "sprite", "audio", "ui",   "board",    "game"};
        t["platform"] = {"engine", "core", "data", "platform"};
        t["net"] = {"engine", "core", "data", "net"};
        return t;
    }();
    return table;
}

// The library of a path under src/ ("frame/app/GameApp.h" -> app, "rules/X.h" -> board).
std::string libraryOf(const std::string& rel) {
    const std::string top = rel.substr(0, rel.find('/'));
    if (rel.rfind("frame/app/", 0) == 0)
        return "app";
    // The native entries of the game's shared library start the game like a host, from the top.
    if (rel.rfind("platform/entries/", 0) == 0)
        return "app";
    if (top == "frame")
        return "core";
    if (top == "rules" || top == "pieces")
        return "board";
    return top;
}

// System headers and the only folder (under src/) that may include them.
const std::vector<std::pair<std::string, std::string>> kWrapped = {
    {"SDL", "engine/sdl/"},  {"GLES", "graphics/gl/"}, {"EGL", "graphics/gl/"},
    {"GL/", "graphics/gl/"}, {"curl/", "net/"},        {"jni.h", "platform/"},
    {"sqlite3.h", "engine/"}};

bool mayInclude(const std::string& from, const std::string& to) {
    if (from == "app")
        return true;
    const auto& table = allowedTable();
    auto row = table.find(from);
    if (row == table.end())
        return to != "app";
    return row->second.count(to) != 0;
}

// Every include under root/src that points the wrong way, as "src/file:line: what".
std::vector<std::string> wrongIncludes(const fs::path& root) {
    const fs::path src = root / "src";
    std::set<std::string> folders;
    for (const auto& e : fs::directory_iterator(src)) {
        if (e.is_directory())
            folders.insert(e.path().filename().string());
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());

    const std::regex quoted(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
    std::vector<std::string> faults;
    for (const fs::path& file : files) {
        const std::string rel = fs::relative(file, src).generic_string();
        const std::string from = libraryOf(rel);
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            const std::string where = "src/" + rel + ":" + std::to_string(number) + ": ";
            if (std::regex_search(line, m, quoted)) {
                const std::string target = m[1];
                const auto slash = target.find('/');
                if (slash == std::string::npos || folders.count(target.substr(0, slash)) == 0)
                    continue;  // a header beside the file, or outside src/
                const std::string to = libraryOf(target);
                if (!mayInclude(from, to)) {
                    faults.push_back(where + "includes \"" + target + "\": " + from +
                                     " may not include " + to);
                }
            } else if (std::regex_search(line, m, angled)) {
                const std::string target = m[1];
                for (const auto& [prefix, folder] : kWrapped) {
                    if (target.rfind(prefix, 0) == 0 && rel.rfind(folder, 0) != 0) {
                        faults.push_back(where + "includes <" + target + ">, which only src/" +
                                         folder + " may include");
                    }
                }
            }
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(IncludeDirections, NoIncludeUnderSrcPointsTheWrongWay) {
    const std::vector<std::string> faults = wrongIncludes(ORCHARD_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The check itself, on a small tree of wrong and right includes.
TEST(IncludeDirections, ReportsUpwardIncludesAndStrayPlatformHeaders) {
    const fs::path root =
        fs::temp_directory_path() / ("orchard-includes-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto put = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / "src" / rel).parent_path());
        std::ofstream(root / "src" / rel) << text;
    };
    put("engine/Clock.h", "#include \"engine/Log.h\"\n#include <vector>\n");
    put("engine/Bad.cpp", "// upward\n#include \"game/Game.h\"\n");
    put("engine/sdl/Window.cpp", "#include <SDL2/SDL.h>\n");
    put("ui/Button.cpp", "#include \"audio/MusicControl.h\"\n#include \"board/World.h\"\n");
    put("frame/Scene.cpp", "#include \"frame/app/RootLayer.h\"\n#include \"Scene.h\"\n");
    put("rules/Sensor.cpp", "#include \"pieces/objects/Obj.h\"\n#include <GLES2/gl2.h>\n");
    put("frame/app/Run.cpp", "#include \"game/Game.h\"\n#include \"net/Http.h\"\n");
    put("net/Http.cpp", "#include <curl/curl.h>\n#include \"frame/app/GameRuntime.h\"\n");
    put("game/Game.h", "");
    put("audio/MusicControl.h", "");
    put("board/World.h", "");
    put("pieces/objects/Obj.h", "");
    put("engine/Log.h", "");
    put("frame/app/RootLayer.h", "");
    put("net/Http.h", "");
    EXPECT_EQ(wrongIncludes(root),
              (std::vector<std::string>{
                  "src/engine/Bad.cpp:2: includes \"game/Game.h\": engine may not include game",
                  "src/frame/Scene.cpp:1: includes \"frame/app/RootLayer.h\": core may not "
                  "include app",
                  "src/net/Http.cpp:2: includes \"frame/app/GameRuntime.h\": net may not "
                  "include app",
                  "src/rules/Sensor.cpp:2: includes <GLES2/gl2.h>, which only src/graphics/gl/ "
                  "may include",
                  "src/ui/Button.cpp:2: includes \"board/World.h\": ui may not include board",
              }));
    fs::remove_all(root);
}

}  // namespace
