/*
 * Builds PNG files that cost a decoder far more than their size, starting from a sound PNG, for
 * decoder tests. Chunk frames data with its length, type and CRC. DeclaredChunk and
 * WithChunksAfterHeader splice at HeaderEnd, so they expect IHDR to be the first chunk, while
 * CompressedTexts and Exif make chunks to splice in. WithDataAfterRows walks the chunk list, joins
 * and inflates the IDAT data, then deflates the rows again followed by one compressed block of
 * zeros repeated, fixing the Adler-32 checksum with adler32_combine instead of hashing the zeros.
 */
#include "platform/testing/PngBombs.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace png_bombs {
namespace {

constexpr std::size_t SignatureSize = 8;
// 8 signature bytes, 12 bytes of chunk framing (length, type, CRC) and 13 bytes of IHDR data give
// offset 33; everything before it is copied unchanged.
constexpr std::size_t HeaderEnd = SignatureSize + 12 + 13; // the signature and the whole IHDR chunk

void AppendBigEndian(TBytes& out, std::uint32_t value)
{
    // Most significant byte first, as PNG stores lengths and CRCs: 0x01020304 appends 01, 02, 03,
    // 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t BigEndianAt(const TBytes& bytes, std::size_t at)
{
    // at() throws std::out_of_range when the four bytes run past the end, so a truncated length
    // field ends the chunk walk with an exception.
    return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
           std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
}

// Four letters; gcc's overflow warning misreads an insert of them from a pointer.
void AppendType(TBytes& out, const char* type)
{
    // Exactly four chars are read from type; no terminator is looked for.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(type[i]));
}

void Append(TBytes& out, const TBytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// Deflates input into out at the best compression, ending with the flush given.
void Deflate(z_stream& stream, const TBytes& input, int flush, TBytes& out)
{
    // zlib's next_in is declared non-const, so the const input is cast to fit the API.
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::uint8_t buffer[64 * 1024];
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        // A completely filled buffer means deflate may still have output pending, so the loop
        // calls it again; a partly filled buffer means the flush has finished.
        if (deflate(&stream, flush) == Z_STREAM_ERROR)
            throw std::runtime_error("deflate failed");
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
}

TBytes Compressed(const TBytes& input)
{
    // compressBound gives the worst-case size, so one compress2 call always fits; size comes back
    // as the length written, and resize trims to it.
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    TBytes out(size);
    if (compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress failed");
    out.resize(size);
    return out;
}

TBytes Inflated(const TBytes& input)
{
    // Zero-initialised so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw std::runtime_error("inflateInit failed");
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    TBytes out;
    std::uint8_t buffer[64 * 1024];
    int result = Z_OK;
    // Z_OK means more may follow. Z_STREAM_END ends the loop normally, and any other result, such
    // as a data error or Z_BUF_ERROR when input runs out first, ends it too and throws once
    // inflateEnd has freed the state.
    while (result == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("the image data does not inflate");
    return out;
}

} // namespace

TBytes Chunk(const char* type, const TBytes& data)
{
    TBytes chunk;
    // 12 bytes of framing: 4 for the length, 4 for the type, 4 for the CRC.
    chunk.reserve(data.size() + 12);
    AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    AppendType(chunk, type);
    Append(chunk, data);
    // The CRC covers the type and the data but not the length, so it starts 4 bytes in and spans
    // data.size() + 4 bytes.
    const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(data.size() + 4));
    AppendBigEndian(chunk, static_cast<std::uint32_t>(crc));
    return chunk;
}

TBytes DeclaredChunk(const TBytes& png, const char* type)
{
    TBytes file(png.begin(), png.begin() + HeaderEnd);
    AppendBigEndian(file, MaxChunkLength);
    AppendType(file, type);
    // A single data byte follows the huge declared length, so the file ends inside the chunk with
    // no CRC; everything after IHDR in png is dropped.
    file.push_back('a');
    return file;
}

TBytes WithChunksAfterHeader(const TBytes& png, const std::vector<TBytes>& chunks)
{
    TBytes file(png.begin(), png.begin() + HeaderEnd);
    for (const TBytes& chunk : chunks)
        Append(file, chunk);
    // The original chunks after IHDR follow, so the inserted ones come before any IDAT and IEND.
    file.insert(file.end(), png.begin() + HeaderEnd, png.end());
    return file;
}

std::vector<TBytes> CompressedTexts(int count, std::size_t inflatedSize)
{
    TBytes data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0}; // keyword, its end, compression method 0
    Append(data, Compressed(TBytes(inflatedSize, 'x')));
    // The text is compressed once and the same chunk copied count times.
    return std::vector<TBytes>(std::size_t(count), Chunk("zTXt", data));
}

TBytes Exif(std::size_t size)
{
    TBytes data(size, 0);
    // Writes the big-endian TIFF byte order "MM" and the magic 42; min stops a size under 4 from
    // writing past the buffer, and size 0 gives an empty chunk.
    std::memcpy(data.data(), "MM\0*", std::min<std::size_t>(size, 4));
    return Chunk("eXIf", data);
}

TBytes WithDataAfterRows(const TBytes& png, std::uint64_t zeros)
{
    // The image data of all IDAT chunks, and where they begin and end.
    TBytes stream;
    std::size_t first = 0;
    std::size_t end = 0;
    // Starts after the signature and steps chunk by chunk, each needing at least 12 bytes of
    // framing.
    for (std::size_t at = SignatureSize; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndianAt(png, at);
        if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0) {
            // No chunk can start at offset 0, where the signature is, so first still being 0 means
            // no IDAT was found.
            if (first == 0)
                first = at;
            // The data starts 8 bytes in, after length and type; successive IDAT chunks are
            // joined, because PNG splits one zlib stream across them.
            stream.insert(stream.end(), png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + length));
            // end moves past each IDAT, so first..end spans all of them and any chunks between
            // them.
            end = at + 12 + length;
        }
        at += 12 + std::size_t(length);
    }
    if (first == 0)
        throw std::runtime_error("no image data");
    const TBytes rows = Inflated(stream);

    // The rows, then one block of zeros repeated: after a full flush a block refers to nothing before
    // it, so copies of it decode to as many zeros each. An empty final block and the checksum end it.
    constexpr std::size_t Block = 1024 * 1024;
    z_stream deflater{};
    if (deflateInit(&deflater, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflateInit failed");
    TBytes data;
    // Z_FULL_FLUSH ends the rows on a byte boundary and resets the match history, so the block
    // compressed next cannot point back into the rows; data also gets the zlib header, being the
    // stream's first output.
    Deflate(deflater, rows, Z_FULL_FLUSH, data);
    TBytes block;
    // The 1 MiB of zeros is compressed only once; with the history reset before and after it, the
    // same bytes can be appended again and again, each copy decoding to 1 MiB of zeros.
    Deflate(deflater, TBytes(Block, 0), Z_FULL_FLUSH, block);
    // Only the raw output is kept; the deflater never reaches Z_FINISH, so it writes no trailer of
    // its own.
    deflateEnd(&deflater);
    // adler32(0, nullptr, 0) yields Adler-32's initial value, 1.
    uLong adler = adler32(adler32(0, nullptr, 0), rows.data(), static_cast<uInt>(rows.size()));
    const TBytes zeroBlock(Block, 0);
    const uLong blockAdler = adler32(adler32(0, nullptr, 0), zeroBlock.data(), static_cast<uInt>(Block));
    // zeros must be a whole number of blocks: 3 MiB appends three copies, 1.5 MiB throws when 512
    // KiB remain, and 0 appends none.
    for (std::uint64_t left = zeros; left > 0; left -= Block) {
        if (left < Block)
            throw std::runtime_error("the zeros come in whole blocks of 1 MiB");
        Append(data, block);
        // Folds in the checksum of another 1 MiB of zeros by its length, without hashing the bytes
        // again.
        adler = adler32_combine(adler, blockAdler, static_cast<z_off_t>(Block));
    }
    // Every block so far had its final bit clear, so without this block the stream would never
    // end.
    Append(data, {0x03, 0x00}); // a final block of fixed codes holding only its end code
    // The zlib trailer: the Adler-32 of every uncompressed byte, big-endian.
    AppendBigEndian(data, static_cast<std::uint32_t>(adler));

    // Everything before the first IDAT, one IDAT holding the new stream, then everything from the
    // end of the last IDAT; chunks that sat between IDATs are dropped.
    TBytes file(png.begin(), png.begin() + std::ptrdiff_t(first));
    Append(file, Chunk("IDAT", data));
    file.insert(file.end(), png.begin() + std::ptrdiff_t(end), png.end());
    return file;
}

} // namespace png_bombs
