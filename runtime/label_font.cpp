// Label font and its stand-ins.
#include "runtime/label_font.h"

#include "runtime/twips.h"

#include <QFont>
#include <QFontDatabase>

#include <array>
#include <cmath>

namespace runtime {

namespace {
const QString kDeclaredFamily = QStringLiteral("MS Sans Serif");

// Faces with the widths of Arial/Helvetica, in which every label's text fits its box (the
// label tests measure it), in order of preference.
const std::array<QString, 6> kStandIns = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                         QStringLiteral("Arial"),           QStringLiteral("Nimbus Sans"),
                                         QStringLiteral("Helvetica"),       QStringLiteral("FreeSans")};

// The family the labels ask for: the declared face where it is installed, otherwise the first
// installed stand-in, named directly, so that Qt does not look for the missing face at every
// start (about a millisecond) to end on the same one. With none installed, the declared face,
// for which Qt takes the fontconfig default (often a wider face).
const QString &labelFamily()
{
    static const QString family = [] {
        if (QFontDatabase::hasFamily(kDeclaredFamily))
            return kDeclaredFamily;
        for (const QString &standIn : kStandIns)
            if (QFontDatabase::hasFamily(standIn))
                return standIn;
        return kDeclaredFamily;
    }();
    return family;
}
} // namespace

QFont labelFont(double points)
{
    QFont font(labelFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(pointsToPixels(points))));
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace runtime
