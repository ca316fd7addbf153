#pragma once
#include "tests/support/EngravingFakes.h"
#include "tests/support/RecordingCanvas.h"

#include "platform/lang/MessageService.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/services/StatusText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vl::test {

using Bytes = std::vector<uint8_t>;

// Writes a document file byte by byte, as the file format lays it out, so
// that tests state the bytes they expect without going through the writer.
class ByteBuilder {
public:
    ByteBuilder& i16(int16_t value) { return raw(&value, 2); }
    ByteBuilder& i32(int32_t value) { return raw(&value, 4); }
    ByteBuilder& flag(bool value) { return u8(value ? 0xFF : 0x00); }
    ByteBuilder& u8(uint8_t value) { return raw(&value, 1); }
    ByteBuilder& text(const std::string& latin1) {
        raw(latin1.data(), latin1.size());
        return u8(0);
    }
    ByteBuilder& bytes(const Bytes& more) { return raw(more.data(), more.size()); }
    // A chunk of the type around what `fill` writes, its length filled in.
    template <class Fill>
    ByteBuilder& chunk(int16_t type, Fill fill) {
        ByteBuilder payload;
        fill(payload);
        i16(type).i32(int32_t(payload.bytes_.size()));
        return bytes(payload.bytes_);
    }
    const Bytes& get() const { return bytes_; }

private:
    ByteBuilder& raw(const void* data, size_t count) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
        return *this;
    }
    Bytes bytes_;
};

// A memory stream holding given bytes, read from its start.
class BytesStream : public ravelle::clsVelmoraRWRam {
public:
    explicit BytesStream(const Bytes& bytes) {
        // An empty vector may hold no array at all, and the copy takes no
        // null pointer even for no bytes.
        static constexpr uint8_t kNoBytes[1] = {};
        putBytes(bytes.empty() ? kNoBytes : bytes.data(), bytes.size());
        ResetToStart();
    }
};

// A document on a recording canvas with an unrendered kit: enough for the
// shapes to be made, read and written. Message boxes and status texts are
// recorded.
class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture() : kit({resize, pictures, macros}) {}

    ShapeContext shapeContext() { return {canvas, kit, kPageGroup}; }
    std::unique_ptr<ScoreDocument> newDocument() { return std::make_unique<ScoreDocument>(shapeContext()); }

    static Bytes written(const ScoreDocument& document) {
        ravelle::clsVelmoraRWRam ram;
        DocumentFile::WriteTo(document, ram);
        return {ram.buffer().begin(), ram.buffer().begin() + ram.position()};
    }

    // A new document read from bytes.
    std::unique_ptr<ScoreDocument> readBack(const Bytes& bytes) {
        auto copy = newDocument();
        BytesStream stream(bytes);
        DocumentFile::ReadFrom(*copy, stream);
        return copy;
    }

    // The document as a window shows it after its first redraw: every empty
    // staff with its whole-bar rest, every bar laid out.
    static void asRedrawn(ScoreDocument& document) {
        for (int32_t i = 1; i <= document.SyncMaatCount(); ++i) {
            clsSyncMaat& bar = *document.Score.GetSyncMaatItem(i);
            bar.HandleFakeRests();
            bar.GetSynchroniser()->SyncBar(bar);
        }
    }

    static constexpr int32_t kPageGroup = 1;
    RecordingCanvas canvas;
    SyntheticPictures pictures;
    NearestResize resize;
    TableKeySigMacros macros;
    clsLYXNoot kit;
    RecordingStatusText status;
    platform::RecordingMessageService messages;
};

} // namespace vl::test
