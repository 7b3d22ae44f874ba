// Label font and its stand-ins.
#include "runtime/label_font.h"

#include "runtime/twips.h"

#include <QFont>
#include <QStringList>

#include <cmath>

namespace runtime {

namespace {
const QString kDeclaredFamily = QStringLiteral("MS Sans Serif");

// Faces with the widths of Arial/Helvetica, in which every label's text fits its box (the
// label tests measure it). The fontconfig default (often a wider face) comes last.
void installStandIns()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(kDeclaredFamily,
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                                    QStringLiteral("Helvetica"), QStringLiteral("FreeSans")});
        return true;
    }();
    (void)installed;
}
} // namespace

QFont labelFont(double points)
{
    installStandIns();
    QFont font(kDeclaredFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(pointsToPixels(points))));
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace runtime
