// The committed board photograph and polarity symbol: stream structure, header fields and
// that the photograph's features lie under the highlight circles.

#include "JpegDecoder.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The assets are committed with the sources: one missing is a failure, never a reason
// to pass over the checks.
Bytes ReadAsset(const char* name)
{
    const std::string path = std::string(SETUP_SOURCE_DIR) + "/assets/" + name;
    std::ifstream f(path, std::ios::binary);
    // ADD_FAILURE records the failure without stopping, and the result is then empty; the callers'
    // ASSERTs on structure or size end the test before any byte is indexed.
    if (!f) ADD_FAILURE() << path << " is missing";
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Big-endian, as JPEG and ICC store numbers: bytes 01 FE give 510. The caller must make sure that
// both bytes exist, as with the three readers below.
uint32_t Be16(const uint8_t* p)
{
    return uint32_t(p[0]) << 8 | p[1];
}
uint32_t Be32(const uint8_t* p)
{
    return Be16(p) << 16 | Be16(p + 2);
}
uint32_t Le16(const uint8_t* p)
{
    return uint32_t(p[1]) << 8 | p[0];
}
// Little-endian, as in BMP and in "II" TIFF data: bytes 23 2E 00 00 give 0x2E23, which is 11811.
uint32_t Le32(const uint8_t* p)
{
    return Le16(p + 2) << 16 | Le16(p);
}

// The length is passed explicitly because the identifiers contain zero bytes, where a string
// comparison would stop. A length of 0 matches every payload.
bool StartsWith(const Bytes& payload, const char* prefix, size_t length)
{
    return payload.size() >= length && std::memcmp(payload.data(), prefix, length) == 0;
}

struct Segment {
    // The second byte of the marker; the leading 0xFF is not kept.
    uint8_t marker;
    // The segment's content without its marker and its two length bytes.
    Bytes payload;
};

// Walks the marker segments from SOI up to and including SOS; the entropy-coded data that
// follows is returned in `scan` (up to EOI, restart markers included).
bool ParseJpeg(const Bytes& data, std::vector<Segment>& segments, Bytes& scan)
{
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t pos = 2;
    // Four bytes must remain: two for the marker and two for the length.
    while (pos + 4 <= data.size()) {
        if (data[pos] != 0xFF) return false;
        const uint8_t marker = data[pos + 1];
        const size_t length = Be16(&data[pos + 2]);
        // The length counts its own two bytes but not the marker, so anything below 2 is
        // malformed. A restart-interval segment, for example, has length 4 and 2 bytes of payload.
        if (length < 2 || pos + 2 + length > data.size()) return false;
        segments.push_back(
            {marker, Bytes(data.begin() + long(pos + 4), data.begin() + long(pos + 2 + length))});
        pos += 2 + length;
        // Entropy-coded data has no length field, so the walk must end here; the scan takes the
        // rest of the file, which lets the test check its last two bytes.
        if (marker == 0xDA) {
            scan.assign(data.begin() + long(pos), data.end());
            return true;
        }
    }
    // Running out of data before SOS is a failure, even if all segments so far were well formed.
    return false;
}

// The marker alone is not enough, because Exif and XMP both use 0xE1; the identifier tells them
// apart. The first match wins, and the pointer is good only while the vector stays unchanged.
const Segment* Find(const std::vector<Segment>& segments, uint8_t marker, const char* id,
                    size_t idLength)
{
    for (const Segment& s : segments)
        if (s.marker == marker && StartsWith(s.payload, id, idLength)) return &s;
    return nullptr;
}

// Reads one IFD entry's SHORT value from a little-endian TIFF structure.
bool TiffShort(const uint8_t* tiff, size_t size, uint32_t ifd, uint16_t tag, uint32_t& value)
{
    if (ifd + 2 > size) return false;
    const uint32_t count = Le16(tiff + ifd);
    // An IFD is a 2-byte count, 12 bytes per entry and a 4-byte link to the next: one entry at
    // offset 8 needs 26 bytes in all.
    if (ifd + 2 + 12 * count + 4 > size) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = tiff + ifd + 2 + 12 * i;
        // Type 3 is SHORT. A single SHORT lies in the entry itself, in the first two bytes of its
        // value field, so no offset has to be followed.
        if (Le16(e) == tag && Le16(e + 2) == 3 && Le32(e + 4) == 1) {
            value = Le16(e + 8);
            return true;
        }
    }
    return false;
}

} // namespace

TEST(Assets, PhotographIsBaseline444WithRestartsAndApplicationSegments)
{
    const Bytes jpeg = ReadAsset("board.jpg");
    std::vector<Segment> segments;
    Bytes scan;
    ASSERT_TRUE(ParseJpeg(jpeg, segments, scan)) << "board.jpg is not a JPEG stream";

    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.front().marker, 0xE0);
    EXPECT_TRUE(StartsWith(segments.front().payload, "JFIF\0", 5));

    const Segment* exif = Find(segments, 0xE1, "Exif\0\0", 6);
    ASSERT_NE(exif, nullptr);
    // TIFF offsets count from the byte-order mark, so the 6-byte Exif identifier is skipped first.
    const uint8_t* tiff = exif->payload.data() + 6;
    const size_t tiffSize = exif->payload.size() - 6;
    ASSERT_GE(tiffSize, 8u);
    EXPECT_EQ(std::memcmp(tiff, "II*\0", 4), 0);
    uint32_t orientation = 0;
    // Bytes 4 to 7 of the TIFF header hold the offset of the first IFD; tag 0x0112 is the
    // orientation, where 1 means shown as stored.
    EXPECT_TRUE(TiffShort(tiff, tiffSize, Le32(tiff + 4), 0x0112, orientation));
    EXPECT_EQ(orientation, 1u);

    const Segment* xmp = Find(segments, 0xE1, "http://ns.adobe.com/xap/1.0/\0", 29);
    ASSERT_NE(xmp, nullptr);
    EXPECT_NE(std::string(xmp->payload.begin(), xmp->payload.end()).find("<x:xmpmeta"),
              std::string::npos);

    const Segment* icc = Find(segments, 0xE2, "ICC_PROFILE\0", 12);
    ASSERT_NE(icc, nullptr);
    // 14 bytes are the identifier, chunk number and chunk count; 132 are the 128-byte profile
    // header and the tag count.
    ASSERT_GE(icc->payload.size(), 14u + 132u);
    EXPECT_EQ(icc->payload[12], 1); // chunk 1 of 1
    EXPECT_EQ(icc->payload[13], 1);
    const uint8_t* profile = icc->payload.data() + 14;
    const size_t profileSize = icc->payload.size() - 14;
    // The profile's own size field can equal this payload's size only because the whole profile
    // sits in one chunk.
    EXPECT_EQ(Be32(profile), profileSize);
    EXPECT_EQ(profile[8], 2); // major version
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(profile + 12), 12), "mntrRGB XYZ ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(profile + 36), 4), "acsp");
    std::string tags;
    const uint32_t tagCount = Be32(profile + 128);
    // This must stop the test on failure, since the loop below reads every entry of the tag table.
    ASSERT_LE(132 + 12 * size_t(tagCount), profileSize);
    for (uint32_t i = 0; i < tagCount; ++i) {
        // A tag entry is a 4-byte signature, then the data's offset from the profile's start, then
        // its size.
        const uint8_t* t = profile + 132 + 12 * i;
        EXPECT_LE(size_t(Be32(t + 4)) + Be32(t + 8), profileSize);
        // The space keeps a search from matching letters that straddle two neighbouring tags.
        tags += std::string(reinterpret_cast<const char*>(t), 4) + " ";
    }
    for (const char* tag : {"desc", "wtpt", "rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"})
        EXPECT_NE(tags.find(tag), std::string::npos) << tag;

    int frames = 0;
    for (const Segment& s : segments) {
        // SOF markers fill 0xC0 to 0xCF except for three: 0xC4 defines Huffman tables, 0xC8 is
        // reserved and 0xCC sets arithmetic conditioning.
        const bool isSof = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 &&
                           s.marker != 0xC8 && s.marker != 0xCC;
        if (!isSof) continue;
        ++frames;
        EXPECT_EQ(s.marker, 0xC0) << "only a baseline frame is expected";
        // Six fixed bytes (precision, height, width, component count) and three for each
        // component. Height comes before width.
        ASSERT_EQ(s.payload.size(), 6u + 3 * 3);
        EXPECT_EQ(s.payload[0], 8);
        EXPECT_EQ(Be16(&s.payload[1]), 510u);
        EXPECT_EQ(Be16(&s.payload[3]), 600u);
        EXPECT_EQ(s.payload[5], 3);
        // The sampling byte is the second of each component's three, at 7, 10 and 13; 1 x 1 for
        // all of them is what makes the picture 4:4:4.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(s.payload[6 + 3 * c + 1], 0x11) << "component " << c;
    }
    EXPECT_EQ(frames, 1);

    const Segment* dri = Find(segments, 0xDD, "", 0);
    ASSERT_NE(dri, nullptr);
    ASSERT_EQ(dri->payload.size(), 2u);
    // 600 pixels are 75 blocks of 8, so one interval is exactly one row of blocks.
    EXPECT_EQ(Be16(dri->payload.data()), 75u);

    // 75 x 64 blocks of 8 x 8 in 64 restart intervals: 63 restart markers, numbered in turn.
    int restarts = 0;
    // A data byte of 0xFF is followed by a stuffed zero in the scan, so 0xFF with 0xD0 to 0xD7 is
    // truly a restart marker. The numbers wrap after eight: the ninth is 0xD0 again and the 63rd
    // is 0xD6.
    bool inOrder = true;
    for (size_t i = 0; i + 1 < scan.size(); ++i)
        if (scan[i] == 0xFF && scan[i + 1] >= 0xD0 && scan[i + 1] <= 0xD7) {
            inOrder = inOrder && scan[i + 1] == 0xD0 + restarts % 8;
            ++restarts;
        }
    EXPECT_EQ(restarts, 63);
    EXPECT_TRUE(inOrder);
    ASSERT_GE(scan.size(), 2u);
    EXPECT_EQ(scan[scan.size() - 2], 0xFF);
    EXPECT_EQ(scan[scan.size() - 1], 0xD9);
}

namespace {

// Green must lead by a margin, so pale greys fail: (40, 90, 60) counts, (200, 220, 200) does not.
bool IsBoardGreen(QRgb c)
{
    return qGreen(c) > qRed(c) + 25 && qGreen(c) > qBlue(c) + 15;
}

// Only the right edge is clipped, which the 68-pin circle needs: it ends at column 600 while the
// photograph's last is 599. On the other sides the rectangle must lie within the image. An empty
// area gives 0.
double GreenShare(const QImage& image, const QRect& r)
{
    int green = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= std::min(r.right(), image.width() - 1); ++x) {
            green += IsBoardGreen(image.pixel(x, y));
            ++all;
        }
    return all ? double(green) / all : 0.0;
}

} // namespace

TEST(Assets, PhotographShowsABoardWithAFeatureUnderEveryCircle)
{
    const Bytes jpeg = ReadAsset("board.jpg");
    const QImage photo = JpegDecoder::Decode(
        QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
    ASSERT_EQ(photo.size(), QSize(600, 510));

    // Bare board between the parts is green solder mask.
    EXPECT_GT(GreenShare(photo, QRect(60, 60, 20, 20)), 0.9);
    EXPECT_GT(GreenShare(photo, QRect(30, 160, 600 - 140, 300)), 0.5);

    // A highlight circle by its bounding rectangle in photograph pixels; the name appears in the
    // failure message.
    struct Circle {
        const char* name;
        QRect rect;
    };
    // The connectors and the jumper cover most of their circles with metal and plastic.
    const Circle parts[] = {
        {"power jumper", {25, 275, 55, 33}},
        {"USB socket", {16, 191, 87, 72}},
        {"DC jack", {8, 377, 79, 53}},
        {"alternate USB", {34, 130, 51, 26}},
        {"68-pin connector", {496, 72, 105, 369}},
    };
    for (const Circle& c : parts)
        EXPECT_LT(GreenShare(photo, c.rect), 0.5) << c.name;

    // The LED is lit: a bright green lens in the middle of its circle.
    int lit = 0;
    for (int y = 98; y < 98 + 25; ++y)
        for (int x = 21; x < 21 + 65; ++x) {
            const QRgb c = photo.pixel(x, y);
            lit += qGreen(c) > 200 && qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
        }
    // The area holds 65 x 25 = 1625 pixels, so a small lens is enough.
    EXPECT_GT(lit, 20);
}

TEST(Assets, PolaritySymbolIsA24BitBottomUpBitmapAt300Dpi)
{
    const Bytes bmp = ReadAsset("polarity.bmp");
    const uint32_t rowSize = 112 * 3; // already a multiple of four
    // 14 bytes of file header, 40 of info header and 48 rows of 336 bytes make 16182. Checked
    // first, because everything below reads at fixed offsets.
    ASSERT_EQ(bmp.size(), 54u + rowSize * 48);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Le32(&bmp[2]), bmp.size());
    EXPECT_EQ(Le32(&bmp[10]), 54u);
    EXPECT_EQ(Le32(&bmp[14]), 40u); // BITMAPINFOHEADER
    EXPECT_EQ(int32_t(Le32(&bmp[18])), 112);
    EXPECT_EQ(int32_t(Le32(&bmp[22])), 48); // positive: bottom-up
    EXPECT_EQ(Le16(&bmp[26]), 1u);
    EXPECT_EQ(Le16(&bmp[28]), 24u);
    EXPECT_EQ(Le32(&bmp[30]), 0u); // BI_RGB
    EXPECT_EQ(Le32(&bmp[34]), rowSize * 48);
    // Pixels per metre: 300 / 0.0254 is about 11811.
    EXPECT_EQ(Le32(&bmp[38]), 11811u);
    EXPECT_EQ(Le32(&bmp[42]), 11811u);

    // Grey level of a pixel counted from the top, as the picture is seen.
    auto level = [&](int x, int y) {
        // Rows are stored from the bottom up, so y = 47 starts at byte 54 and y = 0 at 54 + 47 *
        // 336 = 15846.
        const uint8_t* p = &bmp[54 + size_t(47 - y) * rowSize + size_t(x) * 3];
        // Each pixel read is also checked for equal blue, green and red, so the full sweep at the
        // end proves the whole picture grey.
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "not grey at " << x << "," << y;
        return int(p[0]);
    };
    // One point of the symbol, counted from the top left, and whether ink or paper is expected
    // there.
    struct Probe {
        const char* what;
        int x, y;
        bool black;
    };
    const Probe probes[] = {
        {"corner", 0, 0, false},
        {"corner", 111, 47, false},
        {"centre dot", 56, 24, true},
        {"ring, left", 42, 24, true},
        {"ring, top", 56, 10, true},
        {"ring, bottom", 56, 37, true},
        {"opening above lead", 69, 19, false},
        {"lead through opening", 75, 24, true},
        {"lead to ring", 35, 24, true},
        {"above the symbol", 56, 3, false},
    };
    // Levels from 60 to 200 satisfy neither case, so a probe that lands on a soft edge fails
    // instead of passing by chance.
    for (const Probe& p : probes) {
        const int v = level(p.x, p.y);
        if (p.black)
            EXPECT_LT(v, 60) << p.what;
        else
            EXPECT_GT(v, 200) << p.what;
    }

    // Ink on both legends and anti-aliased grey edges.
    int leftInk = 0, rightInk = 0, greys = 0;
    // The legends are taken as columns 0 to 27 and 85 to 111. The counts are independent: a level
    // of 100 in column 10 is both ink and an edge grey.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 112; ++x) {
            const int v = level(x, y);
            if (v < 128 && x < 28) ++leftInk;
            if (v < 128 && x > 84) ++rightInk;
            if (v > 20 && v < 235) ++greys;
        }
    EXPECT_GT(leftInk, 30);
    EXPECT_GT(rightInk, 30);
    EXPECT_GT(greys, 40);
}
