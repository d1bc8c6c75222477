// PNG files that cost a reader far more than their size, made from a sound PNG: chunks that declare or
// inflate to huge lengths, and compressed data that goes on after the last row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace png_bombs {

using TBytes = std::vector<std::uint8_t>;

// The most a chunk may declare.
constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFF;

// One chunk: length, type, data, CRC.
TBytes Chunk(const char* type, const TBytes& data);

// The signature and IHDR of png, then a chunk of that type declaring MaxChunkLength bytes, of which one
// is there.
TBytes DeclaredChunk(const TBytes& png, const char* type);

// png with the chunks inserted right after IHDR.
TBytes WithChunksAfterHeader(const TBytes& png, const std::vector<TBytes>& chunks);

// count zTXt chunks, each inflating to inflatedSize bytes of text.
std::vector<TBytes> CompressedTexts(int count, std::size_t inflatedSize);

// An eXIf chunk of that many bytes (a big-endian TIFF header, then zeros).
TBytes Exif(std::size_t size);

// png with its image data deflated anew, followed in the same stream by that many zero bytes (which
// compress some thousand to one), the stream's checksum kept right.
TBytes WithDataAfterRows(const TBytes& png, std::uint64_t zeros);

} // namespace png_bombs
