// Regenerate: build target corvantis_cardgen, then from the repository root run `QT_QPA_PLATFORM=offscreen <build>/corvantis_cardgen assets/cards`.
//
// main.cpp — writes the twelve court card pictures as baseline 4:2:0 JFIF JPEGs at
// 150 dpi into the given directory, then reads each back and checks it.
#include "artwork.h"
#include "cards.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QString>
#include <QTextStream>

#include <array>
#include <optional>

namespace {

// The density in dots per inch; checkJpegLayout compares the JFIF header of each written file
// against this same constant.
constexpr int kDotsPerInch = 150;
constexpr int kQuality = 90;

// Qt keeps image density per metre, so 150 dpi becomes 150 / 0.0254 = 5905.5…, rounded to 5906.
// The marker check later requires the file to carry 150 dpi again.
int dotsPerMetre() { return qRound(kDotsPerInch / 0.0254); }

std::optional<QString> writeCard(const cardgen::Card& card, const QString& path)
{
    // The image already has the card's exact pixel size; verifyCard compares the read-back size
    // with the same Card entry.
    QImage image = cardgen::drawCard(card);
    image.setDotsPerMeterX(dotsPerMetre());
    image.setDotsPerMeterY(dotsPerMetre());

    // The format is named here rather than taken from the file extension.
    QImageWriter writer(path, "jpg");
    writer.setQuality(kQuality);
    // Progressive scan is turned off because checkJpegLayout rejects every start-of-frame type
    // except baseline 0xC0.
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    // The writer's own message becomes the failure text that main prints.
    if (!writer.write(image)) {
        return writer.errorString();
    }
    return std::nullopt;
}

// Reads two bytes as an unsigned big-endian number, for example 0x00 0x96 gives 150. The caller
// must make sure that at + 1 lies inside the array.
int bigEndian16(const QByteArray& bytes, qsizetype at)
{
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// Walks the JPEG markers up to the start of scan and checks the layout the program
// relies on: JFIF APP0 at 150 dpi, one baseline frame, 8-bit Y Cb Cr sampled 4:2:0.
std::optional<QString> checkJpegLayout(const QByteArray& bytes)
{
    constexpr unsigned char kMarker = 0xFF;
    constexpr unsigned char kStartOfImage = 0xD8;
    constexpr unsigned char kApp0 = 0xE0;
    constexpr unsigned char kBaseline = 0xC0;
    constexpr unsigned char kStartOfScan = 0xDA;

    // A JPEG must open with 0xFF 0xD8; anything shorter than four bytes is rejected before any
    // index is read.
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != kMarker ||
        static_cast<unsigned char>(bytes[1]) != kStartOfImage) {
        return QStringLiteral("not a JPEG stream");
    }
    bool sawJfif = false;
    bool sawBaseline = false;
    // Walking starts just after the two start-of-image bytes.
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != kMarker) {
            return QStringLiteral("marker expected at byte %1").arg(at);
        }
        const unsigned char type = static_cast<unsigned char>(bytes[at + 1]);
        // The length counts its own two bytes but not the marker, so the body holds length - 2
        // bytes. A 16-byte APP0 has a 14-byte body.
        const qsizetype length = bigEndian16(bytes, at + 2);
        const qsizetype body = at + 4;
        if (length < 2 || body + length - 2 > bytes.size()) {
            return QStringLiteral("truncated segment at byte %1").arg(at);
        }
        // The scan header is followed by entropy-coded data rather than segments, so walking stops
        // here.
        if (type == kStartOfScan) {
            break;
        }
        // A length of at least 16 guarantees that the body reaches the Y density bytes at body +
        // 10 and body + 11. The five bytes compared include the terminating zero.
        if (type == kApp0 && length >= 16 && bytes.mid(body, 5) == QByteArray("JFIF", 5)) {
            // After "JFIF\0" and two version bytes comes the unit byte (1 means dots per inch),
            // then the X and Y densities.
            const int units = static_cast<unsigned char>(bytes[body + 7]);
            const int x = bigEndian16(bytes, body + 8);
            const int y = bigEndian16(bytes, body + 10);
            if (units != 1 || x != kDotsPerInch || y != kDotsPerInch) {
                return QStringLiteral("JFIF density is units=%1 %2x%3, want 150 dpi").arg(units).arg(x).arg(y);
            }
            sawJfif = true;
        } else if (type >= 0xC1 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC) {
            // Every other start-of-frame marker (0xC4, 0xC8 and 0xCC are tables, not frames).
            return QStringLiteral("frame type 0x%1 is not baseline").arg(type, 2, 16, QLatin1Char('0'));
        } else if (type == kBaseline) {
            // The frame body holds precision, then height and width (two bytes each), then the
            // component count at body + 5, then three bytes per component.
            const int precision = static_cast<unsigned char>(bytes[body]);
            const int components = static_cast<unsigned char>(bytes[body + 5]);
            if (precision != 8 || components != 3) {
                return QStringLiteral("frame has %1-bit samples and %2 components, want 8-bit Y Cb Cr")
                    .arg(precision)
                    .arg(components);
            }
            // Sampling byte per component: high nibble horizontal, low nibble vertical.
            constexpr std::array kWantedSampling{0x22, 0x11, 0x11};
            for (int c = 0; c < 3; ++c) {
                // Skips each component's id byte; for c = 1 the sampling byte is at body + 10.
                const int sampling = static_cast<unsigned char>(bytes[body + 6 + 3 * c + 1]);
                if (sampling != kWantedSampling[c]) {
                    return QStringLiteral("component %1 sampling is 0x%2, want 4:2:0")
                        .arg(c)
                        .arg(sampling, 2, 16, QLatin1Char('0'));
                }
            }
            sawBaseline = true;
        }
        // The next marker begins right after this segment's body.
        at = body + length - 2;
    }
    // A stream that ends or reaches the scan without these segments fails here.
    if (!sawJfif) {
        return QStringLiteral("no JFIF APP0 segment");
    }
    if (!sawBaseline) {
        return QStringLiteral("no baseline frame header");
    }
    return std::nullopt;
}

std::optional<QString> verifyCard(const cardgen::Card& card, const QString& path)
{
    // The reader detects the format from the file content.
    QImageReader reader(path);
    // Ask for the detected format before reading: the reader forgets it afterwards.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull()) {
        return QStringLiteral("cannot read back: %1").arg(reader.errorString());
    }
    // A file named .jpg whose content is some other format fails here.
    if (format != "jpeg") {
        return QStringLiteral("read back as format '%1', want jpeg").arg(QString::fromLatin1(format));
    }
    // The expected sizes come from kCards, which the trick's picture catalogue repeats.
    if (image.width() != card.width || image.height() != card.height) {
        return QStringLiteral("size is %1x%2, want %3x%4")
            .arg(image.width())
            .arg(image.height())
            .arg(card.width)
            .arg(card.height);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot open for the marker check: %1").arg(file.errorString());
    }
    // The whole file is read again so that the raw markers can be checked; a failure from that
    // check passes straight through.
    return checkJpegLayout(file.readAll());
}

} // namespace

int main(int argc, char* argv[])
{
    // A GUI application object is needed for the font database and image plugins; the offscreen
    // platform lets it run without a display.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        err << "usage: corvantis_cardgen <output directory>\n";
        // Exit code 2 marks a usage error; every other failure returns 1.
        return 2;
    }
    // The plugin is checked before any file is written.
    if (!QImageWriter::supportedImageFormats().contains("jpg")) {
        err << "corvantis_cardgen: this Qt has no JPEG writer plugin\n";
        return 1;
    }
    if (!QFontDatabase::families().contains(QLatin1String(cardgen::kIndexFontFamily))) {
        err << "corvantis_cardgen: font " << cardgen::kIndexFontFamily
            << " is missing (Debian package fonts-liberation2)\n";
        return 1;
    }
    const QDir outDir(args.at(1));
    // mkpath also creates missing parent directories.
    if (!outDir.exists() && !QDir().mkpath(outDir.path())) {
        err << "corvantis_cardgen: cannot create " << outDir.path() << '\n';
        return 1;
    }

    // The loop stops at the first failure; files already written stay on disk.
    for (const cardgen::Card& card : cardgen::kCards) {
        const QString path = outDir.filePath(QString::fromLatin1(card.fileName.data(), card.fileName.size()));
        std::optional<QString> failure = writeCard(card, path);
        if (!failure) {
            // A card is verified only if its write succeeded.
            failure = verifyCard(card, path);
        }
        if (failure) {
            err << "corvantis_cardgen: " << path << ": " << *failure << '\n';
            return 1;
        }
    }
    return 0;
}
