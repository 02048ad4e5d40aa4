#pragma once
// Public header of the board makers' kit.
//
// The three looks of a highlight circle: an elliptical ring with a faint wash in the
// colour of the circle's kind, tinted into a copy of what lies under the circle. Each
// look is computed once into a picture of its own; showing a look only copies it.

#include "Colors.h"

#include <QImage>

class HighlightLooks {
public:
    enum Look { Rest, Active, Open };

    // Builds the three looks from the surface under the circle (32 bits a pixel): the
    // resting look with restWeight, the active one with activeWeight and a white crest
    // on its ring, the open one with openWeight. The ring is tinted in the surface's
    // own pixels, which may be finer than the circle's (its device pixel ratio is
    // kept). A surface under 2 pixels either way gives three untinted copies. A surface
    // handed over (moved in) becomes the resting look without a copy of its own.
    void Build(QImage surface, TColor color, float restWeight, float activeWeight,
               float openWeight);
    void Clear();
    bool IsNull() const { return m_looks[Rest].isNull(); }

    const QImage& Image(Look look) const { return m_looks[look]; }

    // Tints the ellipse inscribed in the raster (rows 0..maxY, columns 0..maxX) in
    // place. Every step is a 32-bit float rounded as it is computed; the blend is
    // formed in double and rounded to the nearest integer, halves to even. A raster
    // under 2 pixels either way (maxX or maxY under 1) is left as it is.
    static void TintEllipse(QImage& raster, int maxX, int maxY, float weight, TColor color,
                            bool whiteCore);

private:
    QImage m_looks[3];
};
