// Declared layouts: the design-time properties of a form and its controls.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace runtime {

/// A colour as 0x00BBGGRR.
using BgrColour = std::uint32_t;

inline constexpr BgrColour kBlack = 0x000000;

/// A place and size in twips from the top-left corner of the form's client area.
struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipPoint
{
    int left = 0;
    int top = 0;
};

/// A label: text drawn from the top of its box, centred horizontally, bold, on the
/// form's background colour, without a border.
struct LabelDecl
{
    std::string_view name;
    std::string_view text;
    BgrColour foreColour = 0;
    double fontSize = 0; ///< points
    TwipRect box;
};

/// A picture carried in the program's resources, with its natural size in pixels.
struct PictureDecl
{
    std::string_view resource;
    int width = 0;
    int height = 0;
};

/// A form as declared. Besides its labels it holds stacks of image controls: one image per
/// entry of `stackPictures` at every place of `imageStacks`, each at its picture's natural
/// size with its top-left corner at the place, all visible. The images are numbered from 1
/// across the stacks in order: stack s (from 1) holds numbers N(s-1)+1 to Ns, N being the
/// number of pictures.
struct FormDecl
{
    std::string_view name;
    std::string_view caption;
    BgrColour backColour = kBlack;
    int clientWidth = 0;  ///< twips, when not maximized
    int clientHeight = 0; ///< twips, when not maximized
    std::span<const LabelDecl> labels;
    std::span<const TwipPoint> imageStacks;
    std::span<const PictureDecl> stackPictures;
};

} // namespace runtime
