/*
 * Encodes interleaved 8-bit RGB pixels as JPEG, BMP or PNG bytes in memory, decodes JPEG back to
 * RGB, and writes byte buffers to disk. The JPEG path is the longest: encodeJpeg has Exif, XMP and
 * ICC payloads built by the segment functions and inserts them between starting the compressor and
 * feeding it the first row. The Exif payload is laid out as TIFF directories whose offsets are
 * computed before anything is written, and the ICC profile as a header, a tag table and padded
 * elements. The PNG path only frames the rows as stored blocks and leaves checksums and chunks to
 * pngFile. Pixel buffers are expected to hold width * height * 3 bytes without row padding.
 */
#include "ImageFiles.h"

#include "PngFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include <jpeglib.h>

namespace assets {

namespace {

// Used between ICC tag elements, which must each start on a four-byte boundary. An empty or
// already aligned buffer is left as it is.
void padTo4(Bytes& b)
{
    while (b.size() % 4 != 0)
        b.push_back(0);
}

// Exif wants exactly this layout, 19 characters and a NUL, so asciiEntry gives it the required
// count of 20. The same moment is spelled out again in xmpSegment and iccProfile, so a change here
// has to be made there too.
constexpr std::string_view photoDate = "2019:06:14 10:32:07";

// --- Exif -------------------------------------------------------------------------------------

enum TiffType : uint16_t {
    tiffAscii = 2,
    tiffShort = 3,
    tiffLong = 4,
    tiffRational = 5,
    tiffUndefined = 7
};

// One directory entry before layout. count is in elements, not bytes: a rational has count 1 but 8
// value bytes, and a string counts its terminating NUL. appendIfd decides from the size of value
// whether it is stored inline or by offset.
struct TiffEntry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    Bytes value; // little-endian bytes, count * size of type
};

TiffEntry shortEntry(uint16_t tag, uint16_t v)
{
    Bytes b;
    put16le(b, v);
    return {tag, tiffShort, 1, b};
}
TiffEntry longEntry(uint16_t tag, uint32_t v)
{
    Bytes b;
    put32le(b, v);
    return {tag, tiffLong, 1, b};
}
TiffEntry rationalEntry(uint16_t tag, uint32_t num, uint32_t den)
{
    Bytes b;
    put32le(b, num);
    put32le(b, den);
    return {tag, tiffRational, 1, b};
}
TiffEntry asciiEntry(uint16_t tag, std::string_view s)
{
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return {tag, tiffAscii, uint32_t(b.size()), b};
}

// Predicts exactly how many bytes appendIfd will add: a two-byte entry count, 12 bytes an entry, a
// four-byte link, then values too long to sit inline, each rounded up to an even length. Both
// functions must change together, or the Exif offset computed from this will be wrong.
size_t ifdSize(const std::vector<TiffEntry>& entries)
{
    size_t size = 2 + 12 * entries.size() + 4;
    for (const TiffEntry& e : entries)
        if (e.value.size() > 4) size += (e.value.size() + 1) & ~size_t(1);
    return size;
}

// Appends an IFD whose offset from the start of the TIFF structure is tiff.size().
void appendIfd(Bytes& tiff, const std::vector<TiffEntry>& entries, uint32_t nextIfd)
{
    const size_t start = tiff.size();
    // Long values follow the whole directory, so their offsets start beyond the entries and the
    // next-IFD link. All offsets count from the beginning of tiff, which therefore must hold
    // nothing ahead of the TIFF header.
    size_t dataOffset = start + 2 + 12 * entries.size() + 4;
    Bytes data;
    put16le(tiff, uint32_t(entries.size()));
    for (const TiffEntry& e : entries) {
        put16le(tiff, e.tag);
        put16le(tiff, e.type);
        put32le(tiff, e.count);
        if (e.value.size() <= 4) {
            // Values of up to four bytes live in the offset field itself, left-aligned: the short
            // 1 becomes 01 00 00 00.
            Bytes inline4 = e.value;
            inline4.resize(4, 0);
            tiff.insert(tiff.end(), inline4.begin(), inline4.end());
        } else {
            put32le(tiff, uint32_t(dataOffset + data.size()));
            data.insert(data.end(), e.value.begin(), e.value.end());
            // TIFF values must begin at even offsets, so an odd length gets a pad byte that count
            // does not include.
            if (data.size() % 2 != 0) data.push_back(0);
        }
    }
    put32le(tiff, nextIfd);
    tiff.insert(tiff.end(), data.begin(), data.end());
}

// --- ICC --------------------------------------------------------------------------------------

// s15Fixed16 of a value given in ten-thousandths, rounded to nearest.
constexpr uint32_t s15f16(int tenThousandths)
{
    // Widening to 64 bits keeps the product from overflowing, and adding 5000 before the division
    // rounds non-negative values to nearest. For 9642 the result is 631903112 / 10000 = 63190, or
    // 0xF6D6.
    return uint32_t((int64_t(tenThousandths) * 65536 + 5000) / 10000);
}

Bytes xyzElement(int x, int y, int z)
{
    Bytes b;
    putText(b, "XYZ ");
    put32be(b, 0);
    put32be(b, s15f16(x));
    put32be(b, s15f16(y));
    put32be(b, s15f16(z));
    return b;
}

Bytes descElement(std::string_view text)
{
    Bytes b;
    putText(b, "desc");
    put32be(b, 0);
    // The count includes the NUL pushed after the text.
    put32be(b, uint32_t(text.size() + 1));
    putText(b, text);
    b.push_back(0);
    put32be(b, 0);  // Unicode language code
    put32be(b, 0);  // Unicode count
    put16be(b, 0);  // ScriptCode code
    b.push_back(0); // ScriptCode count
    // The ScriptCode text has a fixed field of 67 bytes, which must be present even when its count
    // is zero.
    b.insert(b.end(), 67, 0);
    return b;
}

Bytes textElement(std::string_view text)
{
    Bytes b;
    putText(b, "text");
    put32be(b, 0);
    putText(b, text);
    b.push_back(0);
    return b;
}

Bytes gammaCurve()
{
    Bytes b;
    putText(b, "curv");
    put32be(b, 0);
    // A count of one makes the next number a single exponent instead of a sampled table; 0x0233 is
    // 563 / 256, about 2.199.
    put32be(b, 1);
    put16be(b, 0x0233); // gamma 2.2 in u8Fixed8Number
    return b;
}

// --- JPEG -------------------------------------------------------------------------------------

void writeSegment(j_compress_ptr cinfo, int marker, const Bytes& payload)
{
    // A JPEG segment's 16-bit length includes its own two bytes, so a payload can be at most 65533
    // bytes.
    jpeg_write_marker(cinfo, marker, payload.data(), unsigned(payload.size()));
}

} // namespace

Bytes exifSegment(const PhotoCaption& caption)
{
    // Entries in both directories stand in ascending tag order, as TIFF requires; appendIfd does
    // not sort them. The pixel dimensions are constants, independent of the size passed to
    // encodeJpeg.
    const std::vector<TiffEntry> exifIfd = {
        {0x9000, tiffUndefined, 4, Bytes{'0', '2', '3', '1'}},
        asciiEntry(0x9003, photoDate),
        shortEntry(0xA001, 1), // sRGB
        longEntry(0xA002, 600),
        longEntry(0xA003, 510),
    };
    std::vector<TiffEntry> ifd0 = {
        asciiEntry(0x010E, caption.description),
        shortEntry(0x0112, 1), // orientation: rows top to bottom, columns left to right
        rationalEntry(0x011A, 72, 1),
        rationalEntry(0x011B, 72, 1),
        shortEntry(0x0128, 2), // inches
        asciiEntry(0x0132, photoDate),
        shortEntry(0x0213, 1), // centred chroma
        longEntry(0x8769, 0),  // Exif IFD, patched below
    };
    // The Exif directory follows the 8-byte TIFF header and all of ifd0. With the default caption,
    // ifd0 takes 102 bytes plus 22 + 8 + 8 + 20 bytes of long values, 160 in all, so the offset is
    // 168.
    const uint32_t exifIfdOffset = uint32_t(8 + ifdSize(ifd0));
    // Replacing the placeholder with another four-byte value leaves ifd0's size, and so the offset
    // just computed, unchanged. The pointer must stay the last entry for back() to hit it.
    ifd0.back() = longEntry(0x8769, exifIfdOffset);

    Bytes tiff;
    putText(tiff, "II");
    put16le(tiff, 42);
    put32le(tiff, 8);
    appendIfd(tiff, ifd0, 0);
    appendIfd(tiff, exifIfd, 0);

    Bytes segment;
    // The explicit length keeps the two NULs, at which a plain literal would be cut short. The
    // prefix is added only after the TIFF is complete because TIFF offsets count from "II".
    putText(segment, {"Exif\0\0", 6});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    return segment;
}

Bytes xmpSegment(const PhotoCaption& caption)
{
    Bytes segment;
    // 28 characters and the NUL that separates the namespace from the packet; the length has to be
    // given for the NUL to survive.
    putText(segment, {"http://ns.adobe.com/xap/1.0/\0", 29});
    putText(segment, "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                     "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                     " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                     "  <rdf:Description rdf:about=\"\"\n"
                     "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                     "    xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"\n"
                     "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                     "    xmp:CreateDate=\"2019-06-14T10:32:07\"\n"
                     "    tiff:Orientation=\"1\">\n"
                     "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">");
    // The title goes in verbatim, so it must already be valid XML text, with characters such as &
    // and < escaped.
    putText(segment, caption.title);
    putText(segment, "</rdf:li></rdf:Alt></dc:title>\n"
                     "  </rdf:Description>\n"
                     " </rdf:RDF>\n"
                     "</x:xmpmeta>\n"
                     "<?xpacket end=\"w\"?>");
    return segment;
}

Bytes iccProfile()
{
    struct Tag {
        const char* signature;
        Bytes element;
    };
    // The colorants are relative to the D50 white point and add up to it within rounding: the X
    // values give 4361 + 3851 + 1431 = 9643 against 9642, the Y values exactly 10000.
    const std::vector<Tag> tags = {
        {"desc", descElement("sRGB-like display")},
        {"cprt", textElement("No copyright, use freely")},
        {"wtpt", xyzElement(9642, 10000, 8249)},
        {"rXYZ", xyzElement(4361, 2225, 139)},
        {"gXYZ", xyzElement(3851, 7169, 971)},
        {"bXYZ", xyzElement(1431, 606, 7141)},
        {"rTRC", gammaCurve()},
        {"gTRC", gammaCurve()},
        {"bTRC", gammaCurve()},
    };

    Bytes table, elements;
    // Offsets in the table count from the start of the profile, so the 128-byte header, the tag
    // count and nine 12-byte entries put the first element at 240.
    const size_t elementsStart = 128 + 4 + 12 * tags.size();
    put32be(table, uint32_t(tags.size()));
    for (const Tag& t : tags) {
        putText(table, t.signature);
        put32be(table, uint32_t(elementsStart + elements.size()));
        // The recorded size leaves out the padding. The "cprt" element at offset 348 is 33 bytes
        // long, is padded to 36, and "wtpt" starts at 384.
        put32be(table, uint32_t(t.element.size()));
        elements.insert(elements.end(), t.element.begin(), t.element.end());
        padTo4(elements);
    }

    Bytes p;
    put32be(p, uint32_t(elementsStart + elements.size())); // profile size
    put32be(p, 0);                                         // preferred CMM
    put32be(p, 0x02100000);                                // version 2.1
    // Three four-character fields: display class, RGB data, XYZ connection space. The trailing
    // spaces are part of the fields.
    putText(p, "mntrRGB XYZ ");
    for (uint32_t v : {2019u, 6u, 14u, 10u, 32u, 7u})
        put16be(p, v);
    putText(p, "acsp");
    put32be(p, 0); // primary platform
    put32be(p, 0); // flags
    put32be(p, 0); // device manufacturer
    put32be(p, 0); // device model
    put32be(p, 0); // device attributes
    put32be(p, 0);
    put32be(p, 0);            // rendering intent: perceptual
    put32be(p, s15f16(9642)); // PCS illuminant D50
    put32be(p, s15f16(10000));
    put32be(p, s15f16(8249));
    put32be(p, 0); // creator
    // The fields so far take 84 bytes; the rest of the fixed-size header is reserved and zero.
    p.resize(128, 0);
    p.insert(p.end(), table.begin(), table.end());
    p.insert(p.end(), elements.begin(), elements.end());
    return p;
}

Bytes encodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality,
                 const PhotoCaption& caption)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows this buffer with malloc. The pointer and size are final only
    // after jpeg_finish_compress, and the buffer remains the caller's to free.
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The defaults halve the chroma resolution, and jpeg_set_colorspace sets sampling factors
    // again, so this has to come after both calls.
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = FALSE;
    // Counted in MCUs. Without subsampling an MCU is 8 pixels wide, so 75 of them are exactly one
    // MCU row of a 600-pixel image.
    cinfo.restart_interval = 75;
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1;
    cinfo.X_density = 72;
    cinfo.Y_density = 72;

    // This writes the start of the stream and the JFIF header. Extra markers are accepted only
    // from here until the first scanline.
    jpeg_start_compress(&cinfo, TRUE);
    writeSegment(&cinfo, JPEG_APP0 + 1, exifSegment(caption));
    writeSegment(&cinfo, JPEG_APP0 + 1, xmpSegment(caption));
    const Bytes icc = iccProfile();
    jpeg_write_icc_profile(&cinfo, icc.data(), unsigned(icc.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row pointers are not const, though the compressor only reads the samples.
        auto* row =
            const_cast<JSAMPLE*>(rgb.data() + size_t(cinfo.next_scanline) * size_t(width) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> decodeJpeg(const Bytes& jpeg, int& width, int& height)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header chooses a default output space, so the override must fall between that
    // call and the start of decompression. The output dimensions are filled in by the start.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = int(cinfo.output_width);
    height = int(cinfo.output_height);
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPLE* row = rgb.data() + size_t(cinfo.output_scanline) * size_t(width) * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return rgb;
}

Bytes encodeBmp(const std::vector<uint8_t>& rgb, int width, int height, int pixelsPerMetre)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
    // row of 16.
    const uint32_t rowSize = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * uint32_t(height);
    Bytes b;
    putText(b, "BM");
    put32le(b, 14 + 40 + imageSize);
    put32le(b, 0);
    put32le(b, 14 + 40);
    put32le(b, 40); // BITMAPINFOHEADER
    put32le(b, uint32_t(width));
    put32le(b, uint32_t(height)); // positive: bottom-up
    put16le(b, 1);
    put16le(b, 24);
    put32le(b, 0); // BI_RGB
    put32le(b, imageSize);
    put32le(b, uint32_t(pixelsPerMetre));
    put32le(b, uint32_t(pixelsPerMetre));
    put32le(b, 0);
    put32le(b, 0);
    // A positive height means the bottom row is stored first, and each pixel is stored as blue,
    // green, red.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            b.push_back(row[x * 3 + 2]);
            b.push_back(row[x * 3 + 1]);
            b.push_back(row[x * 3 + 0]);
        }
        for (uint32_t i = uint32_t(width) * 3; i < rowSize; ++i)
            b.push_back(0);
    }
    return b;
}

Bytes encodePng(const std::vector<uint8_t>& rgb, int width, int height)
{
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        const uint8_t* row = rgb.data() + size_t(y) * size_t(width) * 3;
        raw.insert(raw.end(), row, row + size_t(width) * 3);
    }
    // Stored blocks: the rows as they are, at most 65535 bytes a block.
    Bytes stored;
    // The pos == 0 case gives empty input the one final block a deflate stream needs, and the
    // break on n == 0 then ends the loop, as pos has not moved. For 70000 bytes the blocks hold
    // 65535 and 4465, and only the second is marked final.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        // A stored block's three header bits are padded to a byte boundary, so the whole byte is
        // just the final flag. The length and its one's complement follow.
        stored.push_back(pos + n == raw.size() ? 1 : 0);
        put16le(stored, uint32_t(n));
        put16le(stored, uint32_t(~n & 0xffff));
        stored.insert(stored.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
        if (n == 0) break;
    }
    return pngFile(width, height, 2, raw, stored);
}

void writeFile(const std::string& path, const Bytes& data)
{
    // A failed open leaves the stream in a failed state, so the single check after the write
    // reports that too. An existing file is replaced.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

} // namespace assets
