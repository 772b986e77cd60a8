// Sprite descriptions written section by section with the big-endian stream encodings.
#include "assetkit/SpriteWriter.h"

#include <bit>

#include "data/OutputStream.h"

namespace assetkit {

namespace {

// Turns a SpriteDescription into three blocks laid end to end: items, frame lists and pictures.
// The add functions and polygon helpers build the model, whose lists are tied together only by
// item ids that are not checked here. A block is built in its own stream, starts with its record
// count and is appended to the caller's vector, so the pieces can be written separately while
// write fixes their order. Floats travel as their 32-bit pattern through writeInt, so 1.0f goes
// out as 0x3F800000 and keeps its exact value.
void writeFloat(OutputStream& out, float value) {
    out.writeInt(std::bit_cast<int32_t>(value));
}

// Adds after what dst already holds, which lets the three blocks share one vector.
void append(std::vector<uint8_t>& dst, const OutputStream& out) {
    dst.insert(dst.end(), out.bytes().begin(), out.bytes().end());
}

// A frame is two counted lists, items and then polygons. Both counts are written even when zero,
// so an empty frame is two zero ints and the next frame starts right after them.
void writeFrame(OutputStream& out, const SpriteFrameRecord& frame) {
    out.writeInt(static_cast<int>(frame.items.size()));
    for (const SpriteFrameItemRecord& item : frame.items) {
        out.writeInt(item.itemId);
        out.writeInt(item.dx);
        out.writeInt(item.dy);
        // From here to deltaBlue the values use the writeChar encoding, unlike the int offsets
        // before them and the float patterns after them. Changing a call or the order shifts the
        // rest of the file for a reader.
        out.writeChar(item.blend);
        out.writeChar(item.alpha);
        out.writeChar(item.red);
        out.writeChar(item.green);
        out.writeChar(item.blue);
        out.writeChar(item.deltaAlpha);
        out.writeChar(item.deltaRed);
        out.writeChar(item.deltaGreen);
        out.writeChar(item.deltaBlue);
        writeFloat(out, item.rotation);
        writeFloat(out, item.scaleX);
        writeFloat(out, item.scaleY);
    }
    out.writeInt(static_cast<int>(frame.polygons.size()));
    for (const SpritePolygonRecord& polygon : frame.polygons) {
        out.writeInt(polygon.kind);
        out.writeInt(static_cast<int>(polygon.vertices.size()));
        for (const auto& [vx, vy] : polygon.vertices) {
            out.writeInt(vx);
            out.writeInt(vy);
        }
    }
}

}  // namespace

// The returned reference points into the items vector, so a later addItem or addBitmap may leave
// it dangling. Finish with one record before adding the next.
SpriteItemRecord& SpriteDescription::addItem(SpriteItemType type, int id, const std::string& name) {
    items.push_back({static_cast<int>(type), id, name});
    return items.back();
}

SpriteItemRecord& SpriteDescription::addBitmap(int id, const std::string& source,
                                               const std::string& name) {
    // The id goes into both lists, as it is the only link between the item and its picture.
    pictures.push_back({id, false, source});
    return addItem(SpriteItemType::Bitmap, id, name);
}

SpriteFrameListRecord& SpriteDescription::addFrames(int itemId,
                                                    std::vector<SpriteFrameRecord> frames) {
    // The frames are moved in, not copied, and the returned reference holds only until the next
    // addFrames.
    frameLists.push_back({itemId, std::move(frames)});
    return frameLists.back();
}

SpritePolygonRecord squarePolygon(int cx, int cy, int halfSide, int kind) {
    // halfSide is half the edge length: centre (10, 20) with halfSide 5 gives the corners (5, 15)
    // and (15, 25), a side of 10.
    return rectPolygon(cx - halfSide, cy - halfSide, cx + halfSide, cy + halfSide, kind);
}

SpritePolygonRecord rectPolygon(int left, int bottom, int right, int top, int kind) {
    // The walk starts at the lower left corner and is counter-clockwise with y upward. It relies
    // on left < right and bottom < top; swapping just one pair turns it clockwise.
    return {kind, {{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

void SpriteWriter::writeItems(std::vector<uint8_t>& dst, const SpriteDescription& description) {
    OutputStream out;
    out.writeInt(static_cast<int>(description.items.size()));
    for (const SpriteItemRecord& item : description.items) {
        out.writeChar(item.type);
        out.writeInt(item.id);
        out.writeUTF(item.name);
    }
    append(dst, out);
}

void SpriteWriter::writeFrameLists(std::vector<uint8_t>& dst,
                                   const SpriteDescription& description) {
    OutputStream out;
    out.writeInt(static_cast<int>(description.frameLists.size()));
    for (const SpriteFrameListRecord& list : description.frameLists) {
        out.writeInt(list.itemId);
        out.writeInt(static_cast<int>(list.frames.size()));
        for (const SpriteFrameRecord& frame : list.frames) writeFrame(out, frame);
    }
    append(dst, out);
}

void SpriteWriter::writePictures(std::vector<uint8_t>& dst, const SpriteDescription& description) {
    OutputStream out;
    out.writeInt(static_cast<int>(description.pictures.size()));
    for (const SpritePictureRecord& picture : description.pictures) {
        out.writeInt(picture.itemId);
        out.writeBool(picture.noPicture ? 1 : 0);
        // The source is written even when noPicture is set, so the records keep one shape.
        out.writeUTF(picture.source);
    }
    append(dst, out);
}

std::vector<uint8_t> SpriteWriter::write(const SpriteDescription& description) {
    std::vector<uint8_t> bytes;
    writeItems(bytes, description);
    writeFrameLists(bytes, description);
    writePictures(bytes, description);
    return bytes;
}

}  // namespace assetkit
