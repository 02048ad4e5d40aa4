#pragma once
// A faster way to tint a circle's look, offered to replace TBoardHighlight::TintEllipse. It
// keeps its arithmetic step for step: 32-bit float steps rounded as they are computed, the
// blend summed in double and rounded to the nearest integer, halves to even, no fused
// multiply-add. bench_looks checks it pixel for pixel against TintEllipse before it times
// it. Same arguments as TintEllipse.

#include "Colors.h"

#include <QImage>

namespace TintCandidates {

// Four pixels at a time with SSE2 (every x86-64 processor has it); the pixels left at the
// end of a row go one at a time. Without SSE2 it is TintEllipse's loop.
void Sse2(QImage& raster, int maxX, int maxY, float weight, TColor color, bool whiteCore);

} // namespace TintCandidates
