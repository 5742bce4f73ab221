#pragma once
// Directions and slopes of the segments of a revolved half-profile (x the
// radius, y the height). Pure arithmetic: the 3D view draws arcs with them
// and the file writers orient the arcs they write, without linking OpenGL.

namespace OpenGL {

// Direction in degrees, 0 .. 360, of the segment from (x1, y1) to (x2, y2):
// 90 or 270 for a vertical segment, 0 or 180 for a horizontal one, else the
// arc tangent of the slope put in its quadrant.
double Angle_Segment(double x1, double y1, double x2, double y2);
// Slope of the segment; +-3.2e13 for a vertical one.
double Pente_Segment(double x1, double y1, double x2, double y2);

} // namespace OpenGL
