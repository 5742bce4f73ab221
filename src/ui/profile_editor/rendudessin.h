#pragma once
// Drawing the profile editor's elements on a surface.
//
// Every routine takes a draw mode (ModeCopie or ModeInverse), a colour (-1:
// the element's own), a pen width (0: the element's own; a resulting 0 draws
// 1 pixel wide) and a layer filter (empty: every layer; otherwise only
// elements whose layer name is exactly the filter). The pen style is always
// the element's. A drawing point (X, Y) is drawn at (X, -Y) of the surface.

#include "profile_editor/moddrafting.h"
#include "ui/profile_editor/surfacedessin.h"

namespace RenduDessin {

inline constexpr int32_t Gris = 8355711;      // RGB 127, 127, 127
inline constexpr int32_t RougeClair = 8355839; // RGB 255, 127, 127

void DrawPoint(Surface& s, const DraftPoint& p, int mode, int32_t colour, int width, const QString& filter);
void DrawLine(Surface& s, const DraftLine& l, int mode, int32_t colour, int width, const QString& filter);
// Brings the arc's angles into 0..360 (stored back), then draws it in pieces.
void DrawArc(Surface& s, DraftArc& a, int mode, int32_t colour, int width, const QString& filter);
void DrawEllipse(Surface& s, const DraftEllipse& e, int mode, int32_t colour, int width, const QString& filter);
void DrawSpline(Surface& s, const DraftSpline& sp, int mode, int32_t colour, int width, const QString& filter);
void DrawPolyLine(Surface& s, const DraftPolyLine& p, int mode, int32_t colour, int width, const QString& filter);
// An empty font becomes "Arial Black" in the element; TextWidth is stored.
void DrawText(Surface& s, DraftText& t, int mode, int32_t colour, const QString& filter);
void DrawFace(Surface& s, const DraftFace& f, int mode, int32_t colour, int width, const QString& filter);
// The placed block, whatever its layer; inserts nested deeper than
// modDrafting::MaxInsertDepth are not drawn (a block may insert itself).
void DrawInsert(Surface& s, const Drawings_t& d, const DraftInsert& i, int mode, int32_t colour, int width,
                int depth = 0);
// Every element of one drawing, kind by kind; a failing element is skipped.
void DrawDrawing(Surface& s, Drawings_t& d, int drawing, int mode, int32_t colour, int width, const QString& filter,
                 int depth = 0);
void DrawPoints(Surface& s, const std::vector<DraftPoint>& points, int mode, int32_t colour, int width,
                const QString& filter);
// The referenced element in that colour (an insert in light red) with its
// edit points; a "BLANK" or unknown reference draws nothing.
void DrawHighlight(Surface& s, Drawings_t& d, int drawing, const ElementRef& ref, int32_t colour);

} // namespace RenduDessin
