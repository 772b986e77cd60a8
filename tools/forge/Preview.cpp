// Contact sheets of sprites and particle effects, drawn with GraphicsGL, FSprite and OptEmit
// into an EGL pbuffer the size of the logical screen (one unit, one pixel) and read back.
#include "forge/Preview.h"

#include "cli/CommandLine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/PngEncoder.h"
#include "engine/Services.h"
#include "forge/ArtRaster.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "graphics/gl/EglContext.h"
#include "particle/OpenOpt.h"
#include "particle/OptEmit.h"
#include "sprite/FObject.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace forge {

namespace fs = std::filesystem;

namespace {

// Draws sprites and particle effects with the game's renderer into an offscreen canvas, reads the
// pixels back and writes one PNG sheet per sprite folder and per particle file. writePreviews
// drives it: it puts its own clock, file access and GL dispatch in place, then for each frame
// clears the canvas, draws, copies it with readCanvas and widens a Box shared by the whole sheet.
// composeSheet crops every frame to that one box and lays the crops on a grid, which writePng
// saves. Frames must be captured before composing, since the crop is known once the last frame has
// been measured. Text for index.txt gathers along the way and is written last.
constexpr int kScreenW = 640;
constexpr int kScreenH = 960;
// clearCanvas paints this colour and growBox measures against it, so both have to read the same
// constant; otherwise the whole canvas would count as drawn.
constexpr uint8_t kBackground[4] = {52, 44, 40, 255};
constexpr int kMargin = 4;
constexpr int kParticleStepMs = 33;
// A column is captured every third step, so neighbouring columns are 3 * 33 = 99 ms apart.
constexpr int kParticleFramesPerColumn = 3;

// Starts inside out, with the minimum at the far edge and the maximum at 0, so the first lit pixel
// sets all four sides and an untouched box reports empty.
struct Box {
    int x0 = kScreenW, y0 = kScreenH, x1 = 0, y1 = 0;  // x1, y1 one past
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

void clearCanvas() {
    // Drawing that GraphicsGL still holds has to go out before the clear, which bypasses it and
    // calls GL directly; flushed later, it would land on the next frame.
    GraphicsGL::flush();
    gl::api().clearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f,
                         1.0f);
    gl::api().clear(gl::COLOR_BUFFER_BIT);
}

// The canvas as RGBA, top row first.
RgbaPicture readCanvas() {
    RgbaPicture p;
    p.width = kScreenW;
    p.height = kScreenH;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(kScreenW) * kScreenH * 4);
    // Pending drawing is flushed first so that the pixels read include it. Pack alignment 1 means
    // no padding between rows, which the row arithmetic below relies on.
    GraphicsGL::flush();
    gl::api().pixelStorei(gl::PACK_ALIGNMENT, 1);
    gl::api().readPixels(0, 0, kScreenW, kScreenH, gl::RGBA, gl::UNSIGNED_BYTE, bottomUp.data());
    p.pixels.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(kScreenW) * 4;
    // GL returns the bottom row first, so row 0 of the picture is taken from row 959 of the
    // buffer.
    for (int y = 0; y < kScreenH; ++y)
        std::memcpy(&p.pixels[y * row], &bottomUp[(kScreenH - 1 - y) * row], row);
    return p;
}

// Widens the box to cover the pixels of p that differ from the background. It accumulates over
// calls, so one box ends up holding every frame of a sheet.
void growBox(Box& box, const RgbaPicture& p) {
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
            bool lit = false;
            // A pixel counts as drawn when red, green or blue is more than 8 away from the
            // background: red 60 against 52 does not count, 61 does. Alpha is ignored. Fainter
            // traces do not widen the crop but still show if they fall inside it.
            for (int k = 0; k < 3; ++k) lit = lit || std::abs(px[k] - kBackground[k]) > 8;
            if (!lit)
                continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
}

// Rows of cropped frames laid into one picture.
RgbaPicture composeSheet(const std::vector<std::vector<RgbaPicture>>& rows, Box box) {
    // When nothing was lit, a 16 by 16 square at the centre stands in, so the sheet still has a
    // valid size. With the margin added it becomes 24 by 24.
    if (box.empty())
        box = {kScreenW / 2 - 8, kScreenH / 2 - 8, kScreenW / 2 + 8, kScreenH / 2 + 8};
    // The margin is clamped to the canvas because the copy below reads frame rows at these
    // coordinates without checking them.
    box.x0 = std::max(0, box.x0 - kMargin);
    box.y0 = std::max(0, box.y0 - kMargin);
    box.x1 = std::min(kScreenW, box.x1 + kMargin);
    box.y1 = std::min(kScreenH, box.y1 + kMargin);
    const int cw = box.x1 - box.x0, ch = box.y1 - box.y0;
    size_t columns = 1;
    for (const auto& r : rows) columns = std::max(columns, r.size());
    RgbaPicture sheet;
    // Each cell is its crop plus one pixel of grid line, with one more line to close the edge: 12
    // columns of 100 pixels give 12 * 101 + 1 = 1213.
    sheet.width = static_cast<int>(columns) * (cw + 1) + 1;
    sheet.height = static_cast<int>(rows.size()) * (ch + 1) + 1;
    // The dark grey fill forms the grid lines and also the empty cells of rows shorter than the
    // widest one. The loop after it makes the fill opaque.
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 20);
    for (size_t i = 3; i < sheet.pixels.size(); i += 4) sheet.pixels[i] = 255;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const RgbaPicture& f = rows[r][c];
            const int ox = 1 + static_cast<int>(c) * (cw + 1);
            const int oy = 1 + static_cast<int>(r) * (ch + 1);
            for (int y = 0; y < ch; ++y) {
                std::memcpy(&sheet.pixels[(static_cast<size_t>(oy + y) * sheet.width + ox) * 4],
                            &f.pixels[(static_cast<size_t>(box.y0 + y) * f.width + box.x0) * 4],
                            static_cast<size_t>(cw) * 4);
            }
        }
    }
    return sheet;
}

// False, with the file and the reason in error, when the sheet cannot be written.
bool writePng(const fs::path& path, const RgbaPicture& p, std::string& error) {
    std::vector<uint8_t> png;
    // error first receives the bare reason and is then rewritten with the path in front; the old
    // text is read before the assignment replaces it.
    if (!engine::encodePng(p.pixels.data(), p.width, p.height, png, error)) {
        error = path.string() + ": cannot encode the sheet: " + error;
        return false;
    }
    if (!engine::writeWholeFile(path.string(), png, error)) {
        error =
            path.string() + ": cannot write the file: " + engine::reasonOf(error, path.string());
        return false;
    }
    return true;
}

// The frame indices shown for a motion of n frames: all, or evenly sampled with the last.
std::vector<int> sampledFrames(int n, int maxColumns) {
    std::vector<int> out;
    if (n <= maxColumns) {
        for (int i = 0; i < n; ++i) out.push_back(i);
        return out;
    }
    // Integer steps from 0 to n - 1, both ends included: 30 frames in 12 columns give 0, 2, 5, 7,
    // 10, 13, 15, 18, 21, 23, 26, 29.
    for (int c = 0; c < maxColumns; ++c) out.push_back(c * (n - 1) / (maxColumns - 1));
    return out;
}

// Folders (relative to the asset root, ending in "/") that hold a sprite description.
std::vector<std::string> spriteFolders(const fs::path& assets) {
    std::vector<std::string> out;
    for (const char* top : {"base/sprite", "base/ui"}) {
        std::error_code ec;
        // A missing folder sets ec, which ends the loop at once, so a tree without base/ui simply
        // adds no folders.
        for (fs::recursive_directory_iterator it(assets / top, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file() && it->path().filename() == FOpenSprite::kDescriptionName)
                out.push_back(fs::relative(it->path().parent_path(), assets).generic_string() +
                              "/");
        }
    }
    // Directory iteration has no defined order; sorting keeps the drawing order and index.txt the
    // same between runs.
    std::sort(out.begin(), out.end());
    return out;
}

std::string sheetName(const std::string& folder) {
    // "base/sprite/hero/" has 17 characters, so 11 are kept from position 5: "sprite/hero", which
    // becomes "sprite_hero.png". The folder must start with "base/" and end in "/".
    std::string name = folder.substr(5, folder.size() - 6);  // without "base/" and the "/"
    std::replace(name.begin(), name.end(), '/', '_');
    return name + ".png";
}

}  // namespace

// Stops at the first failure with the reason in result.error. Sheets written before that stay on
// disk and are counted, but index.txt is then not written.
PreviewResult writePreviews(const PreviewOptions& options, std::ostream& log) {
    PreviewResult result;
    if (!fs::is_directory(options.assets / "base")) {
        result.error = "no asset tree at " + options.assets.string() + " (no base/ folder)";
        return result;
    }
    if (!fs::is_directory(options.assets / "base/shaders")) {
        result.error = "the tree has no base/shaders/ for the renderer (build it first)";
        return result;
    }
    // One context for the process, kept to its end: tearing it down unloads Mesa's driver,
    // which leaves allocations of its own behind.
    static gl::EglContext* const context = gl::EglContext::create(kScreenW, kScreenH).release();
    // The context is created on the first call and a failed creation stays null for later calls
    // too. makeCurrent runs on each call, since GL calls act on the thread's current context.
    if (context == nullptr || !context->makeCurrent()) {
        result.error = "no headless GL context (EGL with Mesa) on this machine";
        return result;
    }
    std::error_code ec;
    fs::create_directories(options.output, ec);
    if (ec) {
        result.error = "cannot make " + options.output.string() + ": " + ec.message();
        return result;
    }
    // The current services are copied and two of them replaced, so the others remain as they were.
    // clock and files are declared before scoped and are therefore destroyed after it, which keeps
    // the installed pointers valid.
    engine::VirtualClock clock;
    engine::DiskFiles files(options.assets.string());
    engine::Services services = engine::services();
    services.clock = &clock;
    services.files = &files;
    engine::ScopedServices scoped(services);
    gl::ScopedApi api(&context->api());
    gl::api().viewport(0, 0, kScreenW, kScreenH);
    // A scissor rectangle would limit the clear as well as the drawing and leave parts of the
    // previous frame on the canvas.
    gl::api().disable(gl::SCISSOR_TEST);
    // Comes after the file service and the GL dispatch are in place, because the renderer takes
    // its shaders from the asset tree.
    GraphicsGL::init1();
    GraphicsGL::setFont(nullptr);
    GraphicsGL::setColor(255, 255, 255, 255);
    GraphicsGL::updataCoordPoint(GraphicsGL::FLIP_NONE);
    // Seeded once for the whole run, so the random sequence carries on from sheet to sheet and the
    // order of drawing matters for repeatable pictures.
    Util::seedRandom(1);

    std::ostringstream index;  // index.txt, written once every sheet is
    for (const std::string& folder : spriteFolders(options.assets)) {
        FSprite sprite(FOpenSprite::load(folder));
        std::vector<std::vector<RgbaPicture>> rows;
        Box box;
        index << sheetName(folder) << ":";
        for (const std::string& motion : sprite.getMotionNames()) {
            FItem* item = sprite.getItem(motion);
            // A motion without an item counts as 0 frames. Its empty row is still added below, so
            // the rows of the sheet stay in step with the names in index.txt.
            const int n = item == nullptr ? 0 : static_cast<int>(item->getFrameList().size());
            // Drawn at the centre, leaving room for parts that reach out in any direction from the
            // sprite's position.
            sprite.setX(kScreenW / 2);
            sprite.setY(kScreenH / 2);
            sprite.setMotion(motion);
            std::vector<RgbaPicture> row;
            for (int frame : sampledFrames(n, options.maxColumns)) {
                clearCanvas();
                sprite.setFrameIndex(frame);
                sprite.draw();
                row.push_back(readCanvas());
                growBox(box, row.back());
            }
            index << " " << motion << " (" << n << (n == 1 ? " frame)" : " frames)");
            rows.push_back(std::move(row));
        }
        index << "\n";
        if (!writePng(options.output / sheetName(folder), composeSheet(rows, box), result.error))
            return result;
        ++result.sheets;
    }

    std::vector<fs::path> particles;
    for (fs::directory_iterator it(options.assets / "base/particles", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".opt")
            particles.push_back(it->path());
    }
    std::sort(particles.begin(), particles.end());
    for (const fs::path& path : particles) {
        const std::string relative = fs::relative(path, options.assets).generic_string();
        std::unique_ptr<OptEmit> loaded(OpenOpt::load(relative));
        if (!loaded)
            continue;
        OptEmit emitter(loaded->getData());
        emitter.setX(kScreenW / 2);
        emitter.setY(kScreenH / 2);
        std::vector<RgbaPicture> row;
        Box box;
        // Runs until the row is full, not for a fixed number of steps: 12 columns take 36 steps,
        // or 1188 ms of effect time. An effect that is over sooner gives a shorter row.
        for (int step = 0; static_cast<int>(row.size()) < options.maxColumns; ++step) {
            // Time moves here by a fixed step and nowhere else, so the pictures do not depend on
            // how fast the machine draws.
            clock.advanceMillis(kParticleStepMs);
            emitter.updataParticle();
            // isFinish ends the emitting alone; particles already in flight go on being updated
            // and drawn until isOver ends the loop.
            if (!emitter.isFinish())
                emitter.emitParticle();
            clearCanvas();
            emitter.drawParticle();
            // Captures at steps 2, 5, 8 and so on, so the first column shows the effect at 99 ms
            // rather than at its start.
            if (step % kParticleFramesPerColumn == kParticleFramesPerColumn - 1) {
                row.push_back(readCanvas());
                growBox(box, row.back());
            }
            if (emitter.isOver())
                break;
        }
        const std::string name = "particles_" + path.stem().string() + ".png";
        index << name << ": " << row.size() << " moments, "
              << kParticleStepMs * kParticleFramesPerColumn << " ms apart\n";
        if (!writePng(options.output / name, composeSheet({row}, box), result.error))
            return result;
        ++result.sheets;
    }
    const std::string indexText = index.str();
    // Written after all the sheets, so its presence from this run means that each sheet it names
    // was saved.
    if (!engine::writeWholeFile((options.output / "index.txt").string(),
                                std::vector<uint8_t>(indexText.begin(), indexText.end()),
                                result.error)) {
        result.error = (options.output / "index.txt").string() + ": cannot write the file: " +
                       engine::reasonOf(result.error, (options.output / "index.txt").string());
        return result;
    }
    log << "forge: preview: " << result.sheets << " contact sheets in " << options.output.string()
        << " (" << context->description() << ")\n";
    return result;
}

int runPreviewCommand(const Args& args, std::ostream& out, std::ostream& err) {
    CLI::App app(
        "Draws every sprite motion and particle effect of the asset tree ASSETS (the folder\n"
        "holding base/) with the game's renderer on a headless GL context, into PNG contact\n"
        "sheets in DIR: one per sprite folder (a row per motion) and one per particle file,\n"
        "with index.txt naming the rows.",
        "orchard-forge preview");
    cli::configure(app);
    std::string assets, output;
    app.add_option("ASSETS", assets, "the asset tree")->required()->type_name("ASSETS");
    app.add_option("-o", output, "the folder the contact sheets are written to")
        ->required()
        ->type_name("DIR");
    // A status of 0 or more means the command ends here with that exit code; a negative one means
    // the arguments are ready to use.
    if (const int status = cli::parse(app, args, out, err); status >= 0)
        return status;
    PreviewOptions options;
    options.assets = assets;
    options.output = output;
    const PreviewResult result = writePreviews(options, out);
    if (!result.error.empty()) {
        err << "orchard-forge preview: " << result.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace forge
