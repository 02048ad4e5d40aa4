/*
 * Builds PNG files in memory, with its own filtering, compression and checksums. encodePngRgba
 * runs the pixels through filterRows, compresses the result with deflateFixed and hands both forms
 * to pngFile, which adds the zlib wrapper and the chunks. pngFile also takes a deflate stream made
 * elsewhere, provided that it decodes to exactly the filtered bytes passed beside it, since the
 * Adler checksum is computed from those.
 */
#include "PngFile.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace assets {

namespace {

// The bit-by-bit form of the reflected CRC that PNG prescribes. Negating the low bit gives a mask
// of all ones or all zeros, which applies the polynomial without a branch.
uint32_t crc32(const uint8_t* data, size_t n)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// zlib's checksum of the uncompressed data. Reducing at every step keeps both sums below 65521, so
// they fit in 16 bits each; empty data gives 1, and the single byte 97 gives 0x00620062.
uint32_t adler32(const Bytes& data)
{
    uint32_t a = 1, s = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        s = (s + a) % 65521;
    }
    return (s << 16) | a;
}

void pngChunk(Bytes& out, std::string_view type, const Bytes& data)
{
    put32be(out, uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so its start is taken after the
    // length is written.
    const size_t start = out.size();
    putText(out, type);
    out.insert(out.end(), data.begin(), data.end());
    put32be(out, crc32(out.data() + start, out.size() - start));
}

// Deflate packs plain values from the least significant bit up, Huffman codes from
// their most significant bit.
class BitWriter {
public:
    // value must fit in count bits, because it is merged without masking. Fewer than 8 bits are
    // pending between calls, so the 64-bit accumulator has ample room.
    void bits(uint32_t value, int count)
    {
        m_acc |= uint64_t(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(uint8_t(m_acc));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Reverses the code so that bits() sends its top bit first: 0x30 in 8 bits, 00110000, goes in
    // as 00001100.
    void code(uint32_t code, int length)
    {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    // Fills the last partial byte with zero bits and gives up the buffer, so it is called once,
    // after everything has been written.
    Bytes finish()
    {
        if (m_count > 0) m_out.push_back(uint8_t(m_acc));
        m_acc = 0;
        m_count = 0;
        return std::move(m_out);
    }

private:
    Bytes m_out;
    uint64_t m_acc = 0;
    int m_count = 0;
};

// Deflate's length and distance classes. Entry i of a base table belongs with entry i of its
// extra-bits table; length class i is sent as symbol 257 + i, and 258 has a class of its own
// without extra bits.
constexpr int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int distanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed Huffman code, whose four symbol ranges have codes of 8, 9, 7 and 8 bits. Symbol 256,
// the end of the block, comes out as seven zero bits.
void putLiteralOrLength(BitWriter& w, int symbol)
{
    if (symbol < 144)
        w.code(0x30 + uint32_t(symbol), 8);
    else if (symbol < 256)
        w.code(0x190 + uint32_t(symbol - 144), 9);
    else if (symbol < 280)
        w.code(uint32_t(symbol - 256), 7);
    else
        w.code(0xc0 + uint32_t(symbol - 280), 8);
}

// Picks the largest base not above each value and sends the remainder in extra bits. Length 20
// becomes symbol 269 (base 19) with 1 in two bits; distance 100 becomes code 13 (base 97) with 3
// in five bits. The length must be 3 to 258 and the distance 1 to 32768, or the searches and
// remainders leave the tables' range.
void putMatch(BitWriter& w, int length, int distance)
{
    int i = 28;
    while (lengthBase[i] > length)
        --i;
    putLiteralOrLength(w, 257 + i);
    w.bits(uint32_t(length - lengthBase[i]), lengthExtra[i]);
    int j = 29;
    while (distanceBase[j] > distance)
        --j;
    w.code(uint32_t(j), 5);
    w.bits(uint32_t(distance - distanceBase[j]), distanceExtra[j]);
}

uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties must go to a, then b, then c, as the decoder repeats the same choice. With a = 10, b =
    // 20, c = 12, p is 18 and b is nearest.
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Each row gets the filter whose output has the smallest sum of magnitudes, the usual
// rule of thumb for what compresses best.
Bytes filterRows(const Bytes& pixels, int width, int height, int bytesPerPixel)
{
    const size_t stride = size_t(width) * size_t(bytesPerPixel);
    const Bytes zeroRow(stride, 0);
    Bytes out;
    out.reserve((stride + 1) * size_t(height));
    Bytes candidate(stride), best(stride);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + size_t(y) * stride;
        // The row above the first counts as zeros, as do pixels left of the first column.
        // Predictions use the original pixels, which a decoder has already restored by then.
        const uint8_t* up = y > 0 ? row - stride : zeroRow.data();
        long bestCost = -1;
        uint8_t bestType = 0;
        for (uint8_t type = 0; type < 5; ++type) {
            long cost = 0;
            for (size_t i = 0; i < stride; ++i) {
                const int a = i >= size_t(bytesPerPixel) ? row[i - size_t(bytesPerPixel)] : 0;
                const int c = i >= size_t(bytesPerPixel) ? up[i - size_t(bytesPerPixel)] : 0;
                const int b = up[i];
                int predicted = 0;
                switch (type) {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = paeth(a, b, c);
                    break;
                default:
                    break;
                }
                candidate[i] = uint8_t(row[i] - predicted);
                // Read as signed, a residual of 255 counts as 1, since small steps down are as
                // cheap as small steps up.
                cost += std::abs(int(int8_t(candidate[i])));
            }
            // Only a strictly lower cost wins, so the lowest filter number keeps a tie. Swapping
            // saves a copy; the next type overwrites whatever candidate then holds.
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best.swap(candidate);
            }
        }
        out.push_back(bestType);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

} // namespace

// Greedy LZ77 in a single block. head holds the latest position for each hash of three bytes and
// previous links each position to the one before it with the same hash, so a chain runs from near
// to far. Empty input gives just the block header and the end symbol.
Bytes deflateFixed(const Bytes& data)
{
    constexpr size_t window = 32768;
    constexpr size_t minMatch = 3, maxMatch = 258;
    constexpr int maxChain = 128;
    constexpr int hashBits = 15;
    const size_t n = data.size();
    std::vector<int64_t> head(size_t(1) << hashBits, -1);
    std::vector<int64_t> previous(n, -1);
    auto hashAt = [&](size_t p) {
        const uint32_t h = (uint32_t(data[p]) << 10) ^ (uint32_t(data[p + 1]) << 5) ^ data[p + 2];
        return h & ((1u << hashBits) - 1);
    };
    auto insert = [&](size_t p) {
        // A hash needs three bytes, so the last two positions are never entered.
        if (p + 2 >= n) return;
        const uint32_t h = hashAt(p);
        previous[p] = head[h];
        head[h] = int64_t(p);
    };

    BitWriter w;
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed Huffman codes
    size_t pos = 0;
    while (pos < n) {
        size_t bestLength = 0, bestDistance = 0;
        if (pos + minMatch <= n) {
            const size_t limit = std::min(maxMatch, n - pos);
            int64_t candidate = head[hashAt(pos)];
            for (int chain = 0; candidate >= 0 && chain < maxChain; ++chain) {
                const size_t from = size_t(candidate);
                // Positions only decrease along a chain, so once one is out of the window the rest
                // are too.
                if (pos - from > window) break;
                size_t length = 0;
                // Comparing the bytes also weeds out hash collisions. The source may run past pos
                // into the match itself: five equal bytes become one literal and a match of length
                // 4 at distance 1.
                while (length < limit && data[from + length] == data[pos + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = pos - from;
                    if (length == limit) break;
                }
                candidate = previous[from];
            }
        }
        if (bestLength >= minMatch) {
            putMatch(w, int(bestLength), int(bestDistance));
            // Positions inside the match are entered too, so later matches can start there.
            for (size_t i = 0; i < bestLength; ++i)
                insert(pos + i);
            pos += bestLength;
        } else {
            putLiteralOrLength(w, data[pos]);
            insert(pos);
            ++pos;
        }
    }
    putLiteralOrLength(w, 256);
    return w.finish();
}

Bytes encodePngRgba(const Bytes& rgba, int width, int height)
{
    const Bytes filtered = filterRows(rgba, width, height, 4);
    return pngFile(width, height, 6, filtered, deflateFixed(filtered));
}

Bytes pngFile(int width, int height, uint8_t colourType, const Bytes& filtered,
              const Bytes& deflated)
{
    // The zlib header: deflate with a 32 KB window and no preset dictionary. Read as a big-endian
    // number, the two bytes must be a multiple of 31, and 0x7801 is 31 * 991.
    Bytes z{0x78, 0x01};
    z.insert(z.end(), deflated.begin(), deflated.end());
    put32be(z, adler32(filtered));

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32be(header, uint32_t(width));
    put32be(header, uint32_t(height));
    header.insert(header.end(), {8, colourType, 0, 0, 0}); // 8 bits, deflate, no interlace
    pngChunk(png, "IHDR", header);
    pngChunk(png, "IDAT", z);
    pngChunk(png, "IEND", {});
    return png;
}

} // namespace assets
