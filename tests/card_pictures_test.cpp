// The embedded card pictures: each decodes at its catalogue size and is a baseline 4:2:0 JFIF.
#include "trick/card_pictures.h"

#include "runtime/picture_cache.h"
#include "runtime/runtime_error.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the JPEG markers say about a picture.
struct JpegHeader
{
    bool jfif = false;
    // Starts at -1 so that a picture without a JFIF segment cannot pass the check for units 1.
    int densityUnits = -1;
    int xDensity = 0;
    int yDensity = 0;
    int frameMarker = 0; // 0xC0 baseline, 0xC2 progressive, ...
    int precision = 0;
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, int>> sampling; // (horizontal, vertical) per component
};

// The cast through unsigned char reads bytes from 0x80 up as 128 to 255 rather than as negative
// numbers; wordAt is big-endian, so bytes 0x00 0x96 give 150.
int byteAt(const QByteArray &data, qsizetype i) { return static_cast<unsigned char>(data.at(i)); }
int wordAt(const QByteArray &data, qsizetype i) { return byteAt(data, i) << 8 | byteAt(data, i + 1); }

std::optional<JpegHeader> readHeader(const QByteArray &data)
{
    if (data.size() < 4 || byteAt(data, 0) != 0xFF || byteAt(data, 1) != 0xD8)
        return std::nullopt;
    JpegHeader header;
    qsizetype at = 2;
    // Each segment is 0xFF, a marker byte and a two-byte length that counts itself, so a length of
    // 16 means a 14-byte body at at + 4 and the next segment at at + 18.
    while (at + 4 <= data.size()) {
        if (byteAt(data, at) != 0xFF)
            return std::nullopt;
        const int marker = byteAt(data, at + 1);
        const int length = wordAt(data, at + 2);
        const qsizetype body = at + 4;
        if (body + length - 2 > data.size())
            return std::nullopt;
        // In APP0 the units byte follows the 5-byte identifier and the 2-byte version, which puts
        // it at offset 7, with the densities at 8 and 10.
        if (marker == 0xE0 && data.mid(body, 5) == QByteArray("JFIF\0", 5)) {
            header.jfif = true;
            header.densityUnits = byteAt(data, body + 7);
            header.xDensity = wordAt(data, body + 8);
            header.yDensity = wordAt(data, body + 10);
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            header.frameMarker = marker;
            header.precision = byteAt(data, body);
            // The frame header stores the height before the width.
            header.height = wordAt(data, body + 1);
            header.width = wordAt(data, body + 3);
            const int components = byteAt(data, body + 5);
            for (int c = 0; c < components; ++c) {
                // Each component takes 3 bytes (id, sampling, table), and + 1 picks the sampling
                // byte: its high nibble is horizontal and its low nibble vertical.
                const int factors = byteAt(data, body + 6 + 3 * c + 1);
                header.sampling.emplace_back(factors >> 4, factors & 0x0F);
            }
            // Returning here keeps the loop out of the scan data, which is not laid out as
            // segments; a JFIF segment counts only if it comes before the frame header.
            return header; // the frame header is all we need
        }
        at = body + length - 2;
    }
    return std::nullopt;
}

class CardPicture : public ::testing::TestWithParam<int>
{
};

TEST_P(CardPicture, IsABaseline420JfifOfItsCatalogueSize)
{
    const runtime::PictureDecl &entry = trick::kCardPictures[static_cast<std::size_t>(GetParam())];
    const QString resource = QString::fromUtf8(entry.resource.data(), static_cast<qsizetype>(entry.resource.size()));
    QFile file(resource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
    const std::optional<JpegHeader> header = readHeader(file.readAll());
    ASSERT_TRUE(header) << "not a readable JPEG: " << resource.toStdString();

    EXPECT_TRUE(header->jfif);
    EXPECT_EQ(header->densityUnits, 1); // dots per inch
    EXPECT_EQ(header->xDensity, 150);
    EXPECT_EQ(header->yDensity, 150);
    EXPECT_EQ(header->frameMarker, 0xC0) << "baseline DCT";
    EXPECT_EQ(header->precision, 8);
    EXPECT_EQ(header->width, entry.width);
    EXPECT_EQ(header->height, entry.height);
    // 4:2:0 means luma sampled 2 by 2 and both chroma components 1 by 1, so colour is halved in
    // each direction.
    const std::vector<std::pair<int, int>> yCbCr420 = {{2, 2}, {1, 1}, {1, 1}};
    EXPECT_EQ(header->sampling, yCbCr420);

    QImageReader reader(resource);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage &decoded = runtime::picture(entry.resource);
    EXPECT_EQ(decoded.width(), entry.width);
    EXPECT_EQ(decoded.height(), entry.height);
    EXPECT_FALSE(decoded.isGrayscale());
}

// The range is half-open, so each index from 0 to kFaceCount - 1 is tested.
INSTANTIATE_TEST_SUITE_P(EveryFace, CardPicture, ::testing::Range(0, trick::kFaceCount));

TEST(PictureCache, DecodesEachPictureOnceAndShares)
{
    const runtime::PictureDecl &entry = trick::kCardPictures[0];
    const QImage &first = runtime::picture(entry.resource);
    // The count is taken after the first call, because an earlier test may already have decoded
    // this picture.
    const int decodes = runtime::pictureDecodeCount();
    const QImage &second = runtime::picture(entry.resource);
    // The same address shows that the cache hands out the stored image, and the unchanged count
    // shows that nothing was decoded again.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(runtime::pictureDecodeCount(), decodes);
}

TEST(PictureCache, MissingResourceRaisesARuntimeError)
{
    EXPECT_THROW(runtime::picture(":/cards/ace_of_hearts.jpg"), runtime::RuntimeError);
}

} // namespace
