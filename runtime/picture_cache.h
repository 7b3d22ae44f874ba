// Pictures from the program's resources, decoded once and shared by every control.
#pragma once

#include <string_view>

class QImage;

namespace runtime {

/// The decoded picture of a resource such as ":/cards/king_of_clubs.jpg". The first call for
/// a resource decodes it; later calls return the same image. Raises a RuntimeError when the
/// resource is missing or cannot be decoded.
const QImage &picture(std::string_view resource);

/// The picture of `resource` if it has been decoded, otherwise null. Never decodes.
const QImage *decodedPicture(std::string_view resource);

/// How many pictures have been decoded so far.
int pictureDecodeCount();

} // namespace runtime
