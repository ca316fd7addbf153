#include "ravelle/SharedChunkSnapshot.h"

#include "ravelle/ChunkEncoding.h"
#include "ravelle/ContentChunker.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace ravelle {

// The pieces that a new snapshot may take instead of copying: its
// neighbour's, each with its place there, and those it has made itself so
// far.
class SharedChunkSnapshot::PieceIndex {
public:
    static constexpr size_t kNotNeighbours = SIZE_MAX;

    explicit PieceIndex(const SharedChunkSnapshot* neighbour) {
        if (!neighbour) return;
        byFingerprint_.reserve(neighbour->pieces_.size() * 2);
        for (size_t i = 0; i < neighbour->pieces_.size(); ++i) add(neighbour->pieces_[i], i);
    }

    void add(const SharedPiece& piece, size_t neighbourPlace = kNotNeighbours) {
        byFingerprint_.try_emplace(piece->fingerprint, Entry{piece, neighbourPlace});
    }

    struct Found {
        SharedPiece piece;
        size_t neighbourPlace = kNotNeighbours;
    };
    Found find(uint64_t fingerprint, const uint8_t* bytes, size_t size) const {
        const auto found = byFingerprint_.find(fingerprint);
        if (found == byFingerprint_.end() || !holds(*found->second.piece, bytes, size)) return {};
        return {found->second.piece, found->second.neighbourPlace};
    }

    static bool holds(const Piece& piece, const uint8_t* bytes, size_t size) {
        return piece.bytes.size() <= size && std::memcmp(piece.bytes.data(), bytes, piece.bytes.size()) == 0;
    }

private:
    struct Entry {
        SharedPiece piece;
        size_t neighbourPlace;
    };
    std::unordered_map<uint64_t, Entry> byFingerprint_;
};

// Where the bytes go on as the neighbour's did, the neighbour's next piece
// is compared with them and taken as it is: a piece other than the last
// was cut where its own bytes said, so cutting these bytes afresh would
// give that piece again. Only the bytes around a change are cut and looked
// up, until a piece is found in the neighbour again.
SharedChunkSnapshot::SharedChunkSnapshot(std::span<const uint8_t> bytes, const SharedChunkSnapshot* neighbour)
    : size_(bytes.size()) {
    PieceIndex index(neighbour);
    const size_t neighbourPieces = neighbour ? neighbour->pieces_.size() : 0;
    size_t expected = PieceIndex::kNotNeighbours; // the neighbour's piece that may come next
    for (size_t start = 0; start < bytes.size();) {
        const uint8_t* from = bytes.data() + start;
        const size_t left = bytes.size() - start;
        if (expected != PieceIndex::kNotNeighbours && expected + 1 < neighbourPieces &&
            PieceIndex::holds(*neighbour->pieces_[expected], from, left)) {
            pieces_.push_back(neighbour->pieces_[expected]);
            start += pieces_.back()->bytes.size();
            ++expected;
            continue;
        }
        const size_t length = ContentChunker::pieceLength(from, left);
        const uint64_t fingerprint = ContentChunker::fingerprint(from, length);
        PieceIndex::Found found = index.find(fingerprint, from, length);
        if (found.piece && found.piece->bytes.size() == length) {
            expected =
                found.neighbourPlace == PieceIndex::kNotNeighbours ? found.neighbourPlace : found.neighbourPlace + 1;
            pieces_.push_back(std::move(found.piece));
        } else {
            auto piece = std::make_shared<const Piece>(Piece{fingerprint, std::vector<uint8_t>(from, from + length)});
            index.add(piece);
            ownBytes_ += length;
            pieces_.push_back(std::move(piece));
            expected = PieceIndex::kNotNeighbours;
        }
        start += length;
    }
    pieces_.shrink_to_fit();
}

std::vector<uint8_t> SharedChunkSnapshot::bytes() const {
    std::vector<uint8_t> all;
    all.reserve(size_);
    for (const SharedPiece& piece : pieces_) all.insert(all.end(), piece->bytes.begin(), piece->bytes.end());
    return all;
}

void SharedChunkSnapshot::readPastEnd() {
    platform::raiseError(platform::ErrSubscriptOutOfRange, "Read beyond the end of the memory stream");
}

void SharedChunkSnapshot::ResetToStart() { at_ = Place{}; }

// Most values lie inside one piece; one that spans two is gathered byte by
// byte. The place moves only once the whole value was there.
void SharedChunkSnapshot::take(uint8_t* into, size_t count) {
    if (size_ - at_.position < count) readPastEnd();
    const std::vector<uint8_t>& current = pieces_[at_.piece]->bytes;
    if (current.size() - at_.offset > count) {
        std::memcpy(into, current.data() + at_.offset, count);
        at_.offset += count;
        at_.position += count;
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        while (at_.offset == pieces_[at_.piece]->bytes.size()) {
            ++at_.piece;
            at_.offset = 0;
        }
        into[i] = pieces_[at_.piece]->bytes[at_.offset++];
    }
    at_.position += count;
    if (at_.offset == pieces_[at_.piece]->bytes.size() && at_.piece + 1 < pieces_.size()) {
        ++at_.piece;
        at_.offset = 0;
    }
}

template <class T>
T SharedChunkSnapshot::takeValue() {
    uint8_t bytes[sizeof(T)];
    take(bytes, sizeof bytes);
    return loadLittleEndian<T>(bytes);
}

void SharedChunkSnapshot::GoIntoChunk() {
    uint8_t header[kChunkHeaderBytes];
    take(header, sizeof header);
}

int16_t SharedChunkSnapshot::PeekChunkType() {
    const Place before = at_;
    const auto type = takeValue<int16_t>();
    at_ = before;
    return type;
}

int16_t SharedChunkSnapshot::readInt() { return takeValue<int16_t>(); }
int32_t SharedChunkSnapshot::readLong() { return takeValue<int32_t>(); }
bool SharedChunkSnapshot::readBool() { return takeValue<uint8_t>() == kTrueByte; }
float SharedChunkSnapshot::readSingle() { return std::bit_cast<float>(takeValue<uint32_t>()); }

// A text runs to its zero byte, which may lie in a later piece; without one
// before the end nothing is read.
std::string SharedChunkSnapshot::readString() {
    std::string text;
    Place place = at_;
    while (place.piece < pieces_.size()) {
        const std::vector<uint8_t>& current = pieces_[place.piece]->bytes;
        const uint8_t* start = current.data() + place.offset;
        const size_t left = current.size() - place.offset;
        const auto* zero = static_cast<const uint8_t*>(std::memchr(start, 0, left));
        if (zero) {
            const auto length = static_cast<size_t>(zero - start);
            text.append(reinterpret_cast<const char*>(start), length);
            place.offset += length + 1;
            place.position += length + 1;
            if (place.offset == current.size() && place.piece + 1 < pieces_.size()) {
                ++place.piece;
                place.offset = 0;
            }
            at_ = place;
            return storedAsItIs(text) ? text : platform::fromCodePage(text);
        }
        text.append(reinterpret_cast<const char*>(start), left);
        place.position += left;
        ++place.piece;
        place.offset = 0;
    }
    readPastEnd();
}

} // namespace ravelle
