/*
 * Tests shape records as written to and read from a clsVelmoraRWRam stream. The tests check the
 * exact bytes of each shape's WriteTo, a ShapesChunk of mixed shapes read back and rewritten
 * unchanged, and the neutral values of shapes made from their stored type names. They also check
 * that a record or chunk whose values no shape can show is refused whole, leaving the shape
 * unchanged, and that a text read from a stream renders on its first drawing. Expected bytes are
 * built by bytesOf without the stream, while storedOf and streamOf go through the stream's own
 * writers.
 */
#include "ShapeFixture.h"

#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/ShapesChunk.h"
#include "velmora/engraving/clsShapeGroep.h"
#include "velmora/engraving/clsShapeImage.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeStrechedImage.h"
#include "velmora/engraving/clsShapeText.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraRWRam.h"

#include <functional>
#include <variant>

using namespace vl;
using namespace vl::test;

namespace {

using Field = std::variant<int32_t, std::string>;
using Bytes = std::vector<uint8_t>;

// Fields as the stream stores them: a Long as four bytes, least significant
// first; a text as one byte a character (Windows-1252) and a zero.
Bytes bytesOf(const std::vector<Field>& fields) {
    Bytes bytes;
    for (const Field& field : fields) {
        if (const auto* value = std::get_if<int32_t>(&field)) {
            // Four bytes, least significant first: −2 gives FE FF FF FF, and 258 gives 02 01 00
            // 00.
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(uint32_t(*value) >> shift));
        } else {
            const std::string& text = std::get<std::string>(field);
            // Copied byte for byte, so a text given here must already be one byte a character.
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
        }
    }
    return bytes;
}

// Only the bytes up to the stream's position, since the buffer may hold more.
Bytes written(ravelle::clsVelmoraRWRam& ram) { return {ram.buffer().begin(), ram.buffer().begin() + ram.position()}; }

Bytes recordOf(const Shape& shape) {
    ravelle::clsVelmoraRWRam ram;
    shape.WriteTo(ram);
    return written(ram);
}

// Uses the stream's own writeLong and writeString, so a record read back compares equal to these
// bytes whatever writeString does to a text.
void writeFields(ravelle::clsVelmoraRWRam& ram, const std::vector<Field>& fields) {
    for (const Field& field : fields) {
        if (const auto* value = std::get_if<int32_t>(&field))
            ram.writeLong(*value);
        else
            ram.writeString(std::get<std::string>(field));
    }
}

// A memory stream holding the fields, read from the start.
std::unique_ptr<ravelle::clsVelmoraRWRam> streamOf(const std::vector<Field>& fields) {
    auto ram = std::make_unique<ravelle::clsVelmoraRWRam>();
    writeFields(*ram, fields);
    // Rewinds so a reader starts at the first field.
    ram->ResetToStart();
    return ram;
}

// The bytes the stream stores for the fields.
Bytes storedOf(const std::vector<Field>& fields) {
    ravelle::clsVelmoraRWRam ram;
    writeFields(ram, fields);
    return written(ram);
}

} // namespace

class ShapeRecords : public ShapeFixture {
protected:
    ShapesChunk chunk() { return ShapesChunk(context()); }
};

TEST_F(ShapeRecords, RecordsHoldWholePageUnitsHalvesToEven) {
    struct Case {
        std::function<std::shared_ptr<Shape>()> make;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {[&] { return std::make_shared<clsShapeImage>(context(), 3, 10.5, 11.5, sign::kDot); }, {10, 12, 3, 8}},
        {[&] { return std::make_shared<clsShapeImage>(context(), 0, -0.5, -1.5, 102); }, {0, -2, 0, 102}},
        {[&] { return std::make_shared<clsShapeRect>(context(), 1, 100.5, 101.5, 1300.2, 2199.7, 8); },
         {100, 102, 1300, 2200, 1, 8}},
        {[&] { return std::make_shared<clsShapeStrechedImage>(context(), 2, 0, 0, 300, 200, 5); },
         {0, 0, 300, 200, 2, 5}},
        // The render zoom 0.1 is stored as 0.
        {[&] {
             // The UTF-8 é is stored as the single byte E9.
             return std::make_shared<clsShapeText>(context(), 1, 4076.5, 100, "Titel \xC3\xA9", "Times New Roman", 500,
                                                   clsShapeText::kCentred);
         },
         {4076, 100, 1, 0, std::string("Titel \xE9"), 500, 2, std::string("Times New Roman")}},
    };
    for (const Case& c : cases) {
        auto shape = c.make();
        EXPECT_EQ(recordOf(*shape), bytesOf(c.fields)) << shape->ShapeTypeName();
    }
    // Four Longs make 16 bytes and six make 24.
    EXPECT_EQ(recordOf(*cases[0].make()).size(), 16u);
    EXPECT_EQ(recordOf(*cases[2].make()).size(), 24u);
}

TEST_F(ShapeRecords, TheShapesChunkReadsBackAsWritten) {
    clsShapeGroep shapes;
    shapes.AddShape(std::make_shared<clsShapeImage>(context(), 1, 1500, 2500, sign::kGClef));
    shapes.AddShape(std::make_shared<clsShapeText>(context(), 2, 4076, 10135, "- 2 -", "Times New Roman", 100, 2));
    shapes.AddShape(std::make_shared<clsShapeRect>(context(), 1, 1000, 3000, 2300, 3800, 8));
    shapes.AddShape(std::make_shared<clsShapeStrechedImage>(context(), 0, -40, 5, 260, 205, 4));
    // An empty text must survive the round trip too.
    shapes.AddShape(std::make_shared<clsShapeText>(context(), 1, 10, 20, "", "Arial", 10, 0));
    ravelle::clsVelmoraRWRam ram;
    ShapesChunk::Write(ram, shapes);
    const Bytes first = written(ram);

    ram.ResetToStart();
    clsShapeGroep read;
    // Read returns the shapes and Replace puts them into the group, which then reports a change.
    ShapesChunk::Replace(read, chunk().Read(ram));
    // Reading consumes exactly the bytes that were written.
    EXPECT_EQ(ram.position(), int32_t(first.size()));
    ASSERT_EQ(read.ShapeCount(), 5);
    EXPECT_TRUE(read.IsChanged());
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(read.ShapeItem(i)->ShapeTypeName(), shapes.ShapeItem(i)->ShapeTypeName());
    ravelle::clsVelmoraRWRam again;
    ShapesChunk::Write(again, read);
    // Writing the shapes read gives the first bytes again, so no value is lost or shifted.
    EXPECT_EQ(written(again), first);
}

TEST_F(ShapeRecords, NewShapesToReadIntoHoldNeutralValues) {
    const ShapesChunk shapes = chunk();
    EXPECT_EQ(recordOf(*shapes.NewShapeNamed("vl3.clsShapeImage")), bytesOf({0, 0, 0, 0}));
    EXPECT_EQ(recordOf(*shapes.NewShapeNamed("vl3.clsShapeRect")), bytesOf({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(recordOf(*shapes.NewShapeNamed("vl3.clsShapeStrechedImage")), bytesOf({0, 0, 0, 0, 0, 0}));
    // A new text holds "X" at size 100, alignment 1, in Arial, not zeros.
    EXPECT_EQ(recordOf(*shapes.NewShapeNamed("vl3.clsShapeText")),
              bytesOf({0, 0, 0, 0, std::string("X"), 100, 1, std::string("Arial")}));
    EXPECT_EQ(shapes.NewShapeNamed("vl3.clsShapeStretchedImage"), nullptr) << "the stored spelling only";
    EXPECT_EQ(shapes.NewShapeNamed("vl3.clsshapeimage"), nullptr) << "letter case counts";
}

TEST_F(ShapeRecords, ARecordWithAValueNoShapeCanShowIsRefusedWhole) {
    // A text one character shorter than the limit, to probe the limit.
    const std::string longest(shaperecord::kLongestText - 1, 'a');
    struct Case {
        const char* type;
        std::vector<Field> fields;
        const char* refusal; // part of the message, or null when the record is taken
    };
    // Among the sign numbers tried, 44 and 100 to 105 are taken and 45, 99, 106 and −1 are
    // refused. Coordinates of ±100000000 are taken, one more is refused. Pictures must lie in 2 to
    // 5, border widths must not be negative, and text sizes must lie in 1 to 2000.
    const Case cases[] = {
        {"vl3.clsShapeImage", {10, 20, 1, 44}, nullptr},
        {"vl3.clsShapeImage", {10, 20, 1, 45}, "sign number 45"},
        {"vl3.clsShapeImage", {10, 20, 1, 99}, "sign number 99"},
        {"vl3.clsShapeImage", {10, 20, 1, 100}, nullptr},
        {"vl3.clsShapeImage", {10, 20, 1, 105}, nullptr},
        {"vl3.clsShapeImage", {10, 20, 1, 106}, "sign number 106"},
        {"vl3.clsShapeImage", {10, 20, 1, -1}, "sign number -1"},
        {"vl3.clsShapeImage", {100000000, -100000000, -7, 8}, nullptr},
        {"vl3.clsShapeImage", {100000001, 20, 1, 8}, "coordinate x 100000001"},
        {"vl3.clsShapeStrechedImage", {0, 0, 300, 200, 1, 2}, nullptr},
        {"vl3.clsShapeStrechedImage", {0, 0, 300, 200, 1, 5}, nullptr},
        {"vl3.clsShapeStrechedImage", {0, 0, 300, 200, 1, 1}, "picture 1 lies outside 2 to 5"},
        {"vl3.clsShapeStrechedImage", {0, 0, 300, 200, 1, 6}, "picture 6"},
        {"vl3.clsShapeStrechedImage", {0, 0, 300, -100000001, 1, 3}, "coordinate y2"},
        {"vl3.clsShapeRect", {0, 0, 300, 200, 1, 0}, nullptr},
        {"vl3.clsShapeRect", {0, 0, 300, 200, 1, -1}, "border width -1"},
        {"vl3.clsShapeText", {5, 6, 1, 0, std::string("T"), 1, 0, std::string("Arial")}, nullptr},
        {"vl3.clsShapeText", {5, 6, 1, 0, std::string("T"), 2000, 4, std::string("Arial")}, nullptr},
        // The zoom the text was last drawn at is kept whatever it is.
        {"vl3.clsShapeText", {5, 6, 1, INT32_MAX, std::string("T"), 1, 0, std::string("Arial")}, nullptr},
        {"vl3.clsShapeText", {5, 6, 1, INT32_MIN, std::string("T"), 1, 0, std::string("Arial")}, nullptr},
        {"vl3.clsShapeText", {5, 6, 1, 0, std::string("T"), 0, 1, std::string("Arial")}, "text size 0"},
        {"vl3.clsShapeText", {5, 6, 1, 0, std::string("T"), 2001, 1, std::string("Arial")}, "text size 2001"},
        // A character beyond ASCII counts once.
        {"vl3.clsShapeText", {5, 6, 1, 0, longest + "\xC3\xA9", 100, 1, std::string("Arial")}, nullptr},
        {"vl3.clsShapeText", {5, 6, 1, 0, longest + "ab", 100, 1, std::string("Arial")}, "10000 characters"},
    };
    // Each case starts from a neutral shape and keeps its record, so the test can show that a
    // refusal leaves it untouched.
    for (const Case& c : cases) {
        std::shared_ptr<Shape> shape = chunk().NewShapeNamed(c.type);
        const Bytes before = recordOf(*shape);
        auto stream = streamOf(c.fields);
        // A record that is taken must read back exactly as the stream stored it.
        if (!c.refusal) {
            shape->ReadFrom(*stream);
            EXPECT_EQ(recordOf(*shape), storedOf(c.fields)) << c.type;
            continue;
        }
        try {
            shape->ReadFrom(*stream);
            ADD_FAILURE() << c.type << " took a record with " << c.refusal;
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), shaperecord::kErrInvalidFileFormat);
            EXPECT_NE(error.description().find(c.refusal), std::string::npos) << error.description();
        }
        EXPECT_EQ(recordOf(*shape), before) << c.type << " changed by a refused record";
    }
}

TEST_F(ShapeRecords, AChunkWithAnUnknownShapeOrABadCountIsRefused) {
    struct Case {
        std::vector<Field> fields;
        const char* refusal;
    };
    // An unknown type, a negative count, or a bad second record after a good first one: each
    // refuses the whole chunk.
    const Case cases[] = {
        {{1, std::string("vl3.clsShapeCircle"), 0, 0, 0, 0}, "Unknown shape vl3.clsShapeCircle"},
        {{-1}, "count of -1"},
        {{2, std::string("vl3.clsShapeImage"), 1, 2, 3, 8, std::string("vl3.clsShapeImage"), 1, 2, 3, 50},
         "sign number 50"},
    };
    for (const Case& c : cases) {
        auto stream = streamOf(c.fields);
        try {
            chunk().Read(*stream);
            ADD_FAILURE() << "read a chunk with " << c.refusal;
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), shaperecord::kErrInvalidFileFormat);
            EXPECT_NE(error.description().find(c.refusal), std::string::npos) << error.description();
        }
    }
    // A count of 0 gives no shapes.
    EXPECT_TRUE(chunk().Read(*streamOf({0})).empty());
}

TEST_F(ShapeRecords, ATextReadFromADocumentIsRenderedAtItsFirstDrawing) {
    renderedAt(1);
    auto read = chunk().NewShapeNamed("vl3.clsShapeText");
    // The stored zoom 1 equals the zoom the kit was rendered at.
    const std::vector<Field> record = {100, 200, 1, 1, std::string("Fine"), 20, 1, std::string("Arial")};
    read->ReadFrom(*streamOf(record));
    read->Draw(1, false);
    read->Draw(1, false);
    // A text read from a stream renders on its first drawing even when its stored zoom matches.
    // The second drawing does not render it again.
    EXPECT_EQ(canvas.callCount("AddBitmapText"), 1) << "although the stored zoom is the zoom in use";
    read->ReadFrom(*streamOf(record));
    read->Draw(1, false);
    EXPECT_EQ(canvas.callCount("AddBitmapText"), 2) << "a record read into a drawn text shows afresh";
}
