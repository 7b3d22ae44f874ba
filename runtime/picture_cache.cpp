// Picture cache.
#include "runtime/picture_cache.h"

#include "runtime/runtime_error.h"

#include <QImage>
#include <QImageReader>

#include <map>
#include <string>

namespace runtime {

namespace {
std::map<std::string, QImage, std::less<>> &cache()
{
    static std::map<std::string, QImage, std::less<>> pictures;
    return pictures;
}
} // namespace

const QImage &picture(std::string_view resource)
{
    if (const QImage *decoded = decodedPicture(resource))
        return *decoded;

    QImageReader reader(QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size())));
    QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(resource, "load picture (" + reader.errorString().toStdString() + ")");
    // Drawn pixel for pixel: the density recorded in the file plays no part, and one format
    // suited to the screen saves a conversion at every paint.
    image.setDevicePixelRatio(1.0);
    image.convertTo(QImage::Format_RGB32);
    return cache().emplace(std::string(resource), std::move(image)).first->second;
}

const QImage *decodedPicture(std::string_view resource)
{
    const auto found = cache().find(resource);
    return found != cache().end() ? &found->second : nullptr;
}

int pictureDecodeCount() { return static_cast<int>(cache().size()); }

} // namespace runtime
