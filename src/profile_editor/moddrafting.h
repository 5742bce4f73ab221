#pragma once
// The profile editor's 2D drawing model and its geometry kernel.
//
// A drawing holds one array per element kind; elements are named by their
// kind key ("Point", "Line", "Arc", "Ellipse", "Spline", "PolyLine", "Text",
// "Insert", "Face") and their position in that kind's array. Coordinates,
// radii and angles are stored in single precision; angles are degrees,
// counter-clockwise from +X. An arc runs counter-clockwise from StartAngle to
// EndAngle, and crosses 0 when StartAngle > EndAngle. An ellipse is given by
// its two foci and one point of the curve; its StartAngle/EndAngle are
// parameters (eccentric anomaly), not directions.
//
// Points computed on curves carry a classification in Props.Color with
// Props.Width 3: blue (16711680) within the element's span, red (255) on the
// full curve outside it.
//
// Indexes are int throughout (no 32767-element limit).

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/contourpoint.h"
#include "model/vbarray.h"

// Display properties of a layer, and the copy every entity carries.
struct DraftLayer {
    int16_t Number = 0;
    QString Name;
    int32_t Color = 0; // red in the low byte
    int16_t Width = 0;
    int16_t Style = 0; // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot
    QString Font;
    bool Frozen = false;
    bool Locked = false;
    bool Off = false;
    // Bit 1 of the DXF layer's flags: frozen in the model, so not shown by
    // the program that drew it (Frozen also counts the flags of viewports).
    bool Gele = false;
    // A line the contour ordering added to join two elements: the next
    // ordering removes it and joins the elements again, so that ordering
    // twice gives the same contour.
    bool Liaison = false;
    // Drawn in hidden lines: a line type named HIDDEN or DASHED (and their
    // scaled variants, HIDDEN2, DASHEDX2, ...), of the entity or its layer.
    // The style keeps what the line type table gives (HIDDEN draws solid);
    // the detection reads this flag to tell edges that are not seen.
    bool Cache = false;
    // The colour number the entity was given of its own (code 62); 256 when
    // it takes its layer's. The shown colour stays the layer's; the
    // detection tells pieces drawn on one layer in two colours apart.
    int16_t CouleurPropre = 256;
    // The true colour the entity was given of its own (code 420, 0xRRGGBB),
    // which CAD programs show over the colour number; -1 when none.
    int32_t CouleurVraie = -1;
};

struct DraftPoint {
    float X = 0, Y = 0, Z = 0;
    DraftLayer Props;
};

// Also used as a box: P1 the minimum corner, P2 the maximum.
struct DraftLine {
    DraftPoint P1, P2;
    DraftLayer Props;
};

struct DraftArc {
    DraftPoint Center;
    float Radius = 0, StartAngle = 0, EndAngle = 0;
    DraftLayer Props;
};

struct DraftEllipse {
    DraftPoint Focus1, Focus2, OnCurve;
    float StartAngle = 0, EndAngle = 0;
    int16_t Segments = 0;
    DraftLayer Props;
};

struct DraftSpline {
    int16_t Degree = 0, Flags = 0, KnotCount = 0;
    std::vector<double> Knots; // kept as read: knot vectors need not be integral
    int16_t ControlCount = 0, FitCount = 0;
    std::vector<DraftPoint> Points; // fit points when FitCount != 0, else control points
    // What a DXF file gives besides: the control points and their weights
    // (empty for a spline drawn in the editor or read from a drawing file).
    std::vector<DraftPoint> Control;
    std::vector<double> Weights;
    DraftLayer Props;
};

struct DraftPolyLine {
    std::vector<DraftPoint> Vertices;
    DraftLayer Props;
};

struct DraftText {
    DraftPoint Position;
    float Height = 0, Rotation = 0;
    QString Text;
    float TextWidth = 0;
    DraftLayer Props;
};

struct DraftInsert {
    QString BlockName;
    float ScaleX = 0, ScaleY = 0, Rotation = 0;
    DraftPoint Position;
    DraftLayer Props;
    // A dimension's measurement of the geometry (DXF code 42; 0: none) and
    // its text as written (code 1: empty or "<>" for the measured value).
    double Mesure = 0;
    QString TexteCote;
    // The factor from the measurement to the number the dimension shows
    // (DIMLFAC: its own override, else its style's, else the header's; 0:
    // the file tells none) and the name of its style (code 3).
    double FacteurCote = 0;
    QString StyleCote;
};

struct DraftFace {
    DraftPoint Corners[3];
    DraftLayer Props;
};

struct ElementRef {
    QString Kind; // a kind key, or "BLANK" for an entry removed as a duplicate
    int Index = -1;
};

struct Drawing {
    QString Name;
    // A DXF block's base point: the point of the block that lands where an
    // insert places it ((0, 0) for the model space).
    float BaseX = 0, BaseY = 0;
    std::vector<ElementRef> Order;
    std::vector<DraftPoint> Points;
    std::vector<DraftLine> Lines;
    std::vector<DraftArc> Arcs; // a circle is an arc 0..360
    std::vector<DraftEllipse> Ellipses;
    std::vector<DraftSpline> Splines;
    std::vector<DraftPolyLine> PolyLines;
    std::vector<DraftText> Texts;
    std::vector<DraftInsert> Inserts;
    std::vector<DraftFace> Faces;
};

using Drawings_t = std::vector<Drawing>;
using RefList = std::vector<ElementRef>;

namespace modDrafting {

// ---------------------------------------------------------------------------
// Process-wide model and editor state.

// Entry 0 is the model space; 1..n the blocks of a DXF file.
Drawings_t& Drawings();
std::vector<DraftLayer>& DraftLayers();

struct EditorState {
    int16_t ContourReady = 0; // -1 once the ordered contour is built
    double DTol = 0.1;        // the editor's tolerance
    double MinRadius = 0;     // the simplification's fillet radius and shortest line kept
    bool EditorOpen = false;
    int SelectedCount = 0;
    bool RemoveCuttingPart = false;
    // Set by the commands that open the editor.
    int16_t ProfilImport = 0;
    int IdComposantEdite = 0;
    int IdOutilEdite = 0;
    int IdOutilContourEdite = 0;
    QString FichierDXF;
    QString FichierTempoTXF;
    int16_t ModeTDM = 0;
    int IndexNoeudLot = 0;
    // The ordered contour (points 1..count, slot 0 empty) and the contour of
    // the cutting part taken by the first pass of a two-pass ordering.
    VBArray<ContourPoint> Contour;
    VBArray<ContourPoint> EdgeContour;
    int ContourCount() const { return Contour.count(); }
    int EdgeContourCount() const { return EdgeContour.count(); }
    // The elements taken by the last ordering pass, in the order taken.
    RefList OrderList;
    // Analysis of the cutting part: greatest end-point X and Y, greatest and
    // smallest arc radius.
    float CutMaxX = 0, CutMaxY = 0, CutMaxRadius = 0, CutMinRadius = 99999;
    // The cutting length a line drawn across the tool marks, from the tip
    // of the contour (negative: the drawing has no such line).
    float HauteurCoupe = -1;
};
EditorState& editor();
// Empties the drawings and layers and restores the editor state's defaults.
void reset();

// ---------------------------------------------------------------------------
// Model operations.

inline constexpr int32_t Blue = 16711680;
inline constexpr int32_t Red = 255;
inline constexpr int32_t Green = 65280;
inline constexpr int32_t Yellow = 65535;
inline constexpr int32_t Cyan = 16776960;

// A number read from a file as an int: rounded, held within the int range
// (a NaN reads as 0), so that no conversion overflows.
inline int ToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

template <typename T>
bool HasElements(const std::vector<T>& a)
{
    return !a.empty();
}
void ClearDrawings(Drawings_t& d);
int FindDrawing(const Drawings_t& d, const QString& name);

template <typename T>
void AppendElements(const std::vector<T>& src, std::vector<T>& dst)
{
    dst.insert(dst.end(), src.begin(), src.end());
}
inline void AppendPoints(const std::vector<DraftPoint>& s, std::vector<DraftPoint>& d) { AppendElements(s, d); }
inline void AppendLines(const std::vector<DraftLine>& s, std::vector<DraftLine>& d) { AppendElements(s, d); }
inline void AppendArcs(const std::vector<DraftArc>& s, std::vector<DraftArc>& d) { AppendElements(s, d); }
inline void AppendEllipses(const std::vector<DraftEllipse>& s, std::vector<DraftEllipse>& d) { AppendElements(s, d); }
inline void AppendSplines(const std::vector<DraftSpline>& s, std::vector<DraftSpline>& d) { AppendElements(s, d); }
inline void AppendPolyLines(const std::vector<DraftPolyLine>& s, std::vector<DraftPolyLine>& d) { AppendElements(s, d); }
inline void AppendTexts(const std::vector<DraftText>& s, std::vector<DraftText>& d) { AppendElements(s, d); }
inline void AppendInserts(const std::vector<DraftInsert>& s, std::vector<DraftInsert>& d) { AppendElements(s, d); }
inline void AppendFaces(const std::vector<DraftFace>& s, std::vector<DraftFace>& d) { AppendElements(s, d); }

// Appends the elements (faces, names and order lists excepted) of source
// drawing 0 to destination drawing 0.
void MergeDrawings(const Drawings_t& src, Drawings_t& dst);
// Removes one element; index -1, an index out of range, "Face" and unknown
// kinds change nothing.
void DeleteElement(Drawing& d, const QString& kind, int index);
// Removes every listed element, fixing up the later entries of the list
// (a twice-listed element becomes -1); resets the selection count.
void DeleteElements(RefList& list, Drawing& d);
void AddRef(RefList& list, const ElementRef& ref);
// Appends src to dst, then marks repeated (kind, index) entries "BLANK".
void AppendSelection(const RefList& src, RefList& dst);
// Every point, line, arc, ellipse, spline, polyline, text and insert (no faces).
RefList ListElements(const Drawing& d);
// Lines, arcs, ellipses, splines and polylines on that layer (its name in any case).
int CountOnLayer(const Drawing& d, const QString& layer);
// Layer names are one name whatever their letter case, as in CAD programs
// ("contour" typed for the layer CONTOUR).
bool SameLayer(const QString& a, const QString& b);
// (key, text) of the element information nodes of drawing 0, one per
// non-empty kind: ("Line", "Line ( 3 )").
QList<QPair<QString, QString>> FillElementInfo(const Drawings_t& d);

// ---------------------------------------------------------------------------
// Measures and directions.

float Distance(const DraftPoint& a, const DraftPoint& b);
float VectorLength(float x, float y);
float LineLength(const DraftLine& l);
float ArcSweep(const DraftArc& a); // EndAngle - StartAngle, +360 when crossing 0
float ArcLength(const DraftArc& a);
float EllipseLength(const DraftEllipse& e);
float PolyLineLength(const DraftPolyLine& p);
float SplineLength(const DraftSpline& s);
float LineAngle(const DraftLine& l);
float PointAngle(const DraftPoint& a, const DraftPoint& b);
float VectorAngle(float x, float y);
float ArcPointAngle(const DraftArc& a, const DraftPoint& p);
float NormalizeAngle(float angle);
float LineSlope(const DraftLine& l);
DraftPoint LineMidPoint(const DraftLine& l);
DraftPoint EllipseCenter(const DraftEllipse& e);
bool AngleInSpan(float angle, float start, float end);
bool IsBetween(double v, double a, double b, bool inclusive);
template <typename T>
void SwapValues(T& a, T& b)
{
    T t = a;
    a = b;
    b = t;
}
float RotatedX(float x, float y, double angle);
float RotatedY(float x, float y, double angle);

// Derived values of an ellipse: semi-axes, half focal distance, centre and
// orientation (degrees).
struct EllipseAxes {
    double a = 0, b = 0, c = 0, cx = 0, cy = 0, theta = 0;
};
EllipseAxes EllipseGeometry(const DraftEllipse& e);

// Points on curves and simple constructions.
DraftPoint ArcPoint(const DraftArc& a, double angle);
float EllipseParamFromAngle(double angle, const DraftEllipse& e);
float EllipsePointParam(const DraftEllipse& e, const DraftPoint& p);
DraftPoint EllipsePoint(const DraftEllipse& e, double t);
DraftLine RayLine(double angle, const DraftPoint& p, double length, bool centred);
DraftLine MakeLine(const DraftPoint& a, const DraftPoint& b);
DraftLine LineFromCoords(float x1, float y1, float x2, float y2);
DraftLine ReverseLine(const DraftLine& l);

// Per-kind transforms; each returns a new record.
DraftPoint MovePoint(const DraftPoint& p, float dx, float dy);
DraftPoint RotatePoint(const DraftPoint& p, const DraftPoint& c, double angle);
DraftPoint ScalePoint(const DraftPoint& p, float sx, float sy);
DraftLine MoveLine(const DraftLine& l, float dx, float dy);
DraftLine RotateLine(const DraftLine& l, const DraftPoint& c, double angle);
DraftLine ScaleLine(const DraftLine& l, float sx, float sy);
DraftArc MoveArc(const DraftArc& a, float dx, float dy);
DraftArc RotateArc(const DraftArc& a, const DraftPoint& c, double angle);
DraftArc ScaleArc(const DraftArc& a, float sx, float sy);
DraftEllipse MoveEllipse(const DraftEllipse& e, float dx, float dy);
DraftEllipse RotateEllipse(const DraftEllipse& e, const DraftPoint& c, double angle);
DraftSpline MoveSpline(const DraftSpline& s, float dx, float dy);
DraftSpline RotateSpline(const DraftSpline& s, const DraftPoint& c, double angle);
DraftSpline ScaleSpline(const DraftSpline& s, float sx, float sy);
DraftPolyLine MovePolyLine(const DraftPolyLine& p, float dx, float dy);
DraftPolyLine RotatePolyLine(const DraftPolyLine& p, const DraftPoint& c, double angle);
DraftPolyLine ScalePolyLine(const DraftPolyLine& p, float sx, float sy);
DraftText MoveText(const DraftText& t, float dx, float dy);
DraftText RotateText(const DraftText& t, const DraftPoint& c, double angle);
DraftText ScaleText(const DraftText& t, float sx, float sy);
DraftInsert MoveInsert(const DraftInsert& i, float dx, float dy);
DraftInsert RotateInsert(const DraftInsert& i, const DraftPoint& c, double angle);
DraftInsert ScaleInsert(const DraftInsert& i, float sx, float sy);
DraftFace MoveFace(const DraftFace& f, float dx, float dy);
DraftFace RotateFace(const DraftFace& f, const DraftPoint& c, double angle);
DraftFace ScaleFace(const DraftFace& f, float sx, float sy);

// Drawing-level operations on Drawings().
void MoveDrawing(int drawing, float dx, float dy);
// Turns every element clockwise by the angle about the origin.
void RotateDrawing(double angle, int drawing);
void MoveElements(Drawing& d, const RefList& list, float dx, float dy);
// Scales about the base point; listed ellipses become polylines and their
// entries are changed to name them.
void ScaleElements(Drawing& d, RefList& list, float sx, float sy, const DraftPoint& base);
// Points, lines and arcs mirrored about the Y axis; other kinds unchanged.
void MirrorElements(Drawing& d, const RefList& list);

// Conversions and explode.
DraftPolyLine ArcToPolyLine(const DraftArc& a);
// An ellipse with equal start and end parameters, or no segments, gives its
// start vertex alone.
DraftPolyLine EllipseToPolyLine(const DraftEllipse& e);
DraftPolyLine SplineToPolyLine(const DraftSpline& s);
DraftEllipse ArcToEllipse(const DraftArc& a);
void ExplodeElement(Drawing& d, const ElementRef& ref);
void ExplodePolyLine(Drawing& d, int index);
void ExplodeArc(Drawing& d, int index);
void ExplodeEllipse(Drawing& d, int index);
void ExplodeSpline(Drawing& d, int index);
void LineToPoints(Drawing& d, int index);

// Curve points of a spline: one point for one or two stored points, else
// 2n + 10 + 1 (n >= 20) or 15 + n^2 + 1 points, n the last stored index.
void SplineCurvePoints(const DraftSpline& s, std::vector<DraftPoint>& out);

// ---------------------------------------------------------------------------
// Blocks and extents.

// Places the content of insert.BlockName into result[0] (scale, rotate, move);
// result[1..] are copies of the blocks. A zero scale of the insert becomes 1.
void TransformBlock(const Drawings_t& d, DraftInsert& insert, Drawings_t& result);
// Replaces insert `index` of drawing `drawing` by its placed content, which
// is appended to drawing 0.
void ExplodeInsert(Drawings_t& d, int drawing, int index);
// Box around the selected elements with a 1/20 margin; works on a copy.
// Texts and faces never count. An empty selection gives the all-zero box; a
// drawing left without lines once its curves are split gives the box of its
// marked points (all zero when none).
DraftLine GetSelectionExtents(const RefList& sel, const Drawings_t& d, int drawing);
DraftLine GetDrawingExtents(const Drawings_t& d, int drawing);

// ---------------------------------------------------------------------------
// Intersections, rectangle tests, constructions, division and snap points.
//
// Routines that produce points empty the out array first and return the
// index of the last point written (-1 for none). Each point has Props.Width 3
// and its class in Props.Color; blue always means "on both elements".
//
// Choices where the behaviour is open:
// - Polyline crossings with an arc or an ellipse: a crossing on any segment
//   is kept; on the first segment a crossing on its prolongation is kept only
//   beyond vertex 0, on the last segment only beyond the last vertex (a
//   one-segment polyline is prolonged both ways). Crossings with lines keep
//   code-3 points only, so they never use a prolongation. The spline
//   routines keep every point of their first and last curve segments.
// - EllipseInBox: each of the samples at parameters 45, 135, 225 and 315 is
//   compared with the two sides of the quadrant it lies in once turned by the
//   ellipse's orientation (right/top, left/top, left/bottom, right/bottom);
//   a sample in the ellipse's span beyond either side makes the result false.
// - DividePolyLine walks backwards toward vertex 0 when the hint point lies
//   behind q, and goes on straight past vertex 0 when it is reached.
// - Degenerate elements (a zero-length line, an arc of radius 0, an ellipse
//   whose semi-major axis is 0) cross nothing and divide into no point.
// - A line misses a circle when the discriminant of their equations is
//   negative (double precision, relative tolerance 1E-9), not when a computed
//   point lands a rounding error outside the radius. Vertical lines cross
//   circles through the circle's equation in x rather than through the
//   3.2E13 slope, which loses hundredths in y.

using PointList = std::vector<DraftPoint>;

// A point as these routines produce it: at (x, y), of that class colour, width 3.
DraftPoint MarkedPoint(double x, double y, int32_t color);

bool PointOnLine(const DraftLine& line, const DraftPoint& q);
// Code 3 on both segments (blue), 1 on the first only (red), 2 on the second
// only (green), 0 on neither (yellow); -1 parallel or degenerate, no point.
int IntersectLineLine(const DraftLine& p, const DraftLine& q, PointList& out);
int IntersectLineArc(const DraftLine& line, const DraftArc& arc, PointList& out);
int IntersectLineEllipse(const DraftLine& line, const DraftEllipse& e, PointList& out);
int IntersectArcArc(const DraftArc& a1, const DraftArc& a2, PointList& out);
int IntersectEllipseEllipse(const DraftEllipse& e1, const DraftEllipse& e2, PointList& out);
int IntersectEllipseArc(const DraftEllipse& e, const DraftArc& a, PointList& out);
int IntersectPolyLineLine(const DraftPolyLine& p, const DraftLine& l, PointList& out);
int IntersectPolyLineArc(const DraftPolyLine& p, const DraftArc& a, PointList& out);
int IntersectPolyLineEllipse(const DraftPolyLine& p, const DraftEllipse& e, PointList& out);
int IntersectPolyLinePolyLine(const DraftPolyLine& p, const DraftPolyLine& q, PointList& out);
int IntersectPolyLineSpline(const DraftPolyLine& p, const DraftSpline& s, PointList& out);
int IntersectSplineLine(const DraftSpline& s, const DraftLine& l, PointList& out);
int IntersectSplineArc(const DraftSpline& s, const DraftArc& a, PointList& out);
int IntersectSplineEllipse(const DraftSpline& s, const DraftEllipse& e, PointList& out);
int IntersectSplineSpline(const DraftSpline& s1, const DraftSpline& s2, PointList& out);
// -1 and no point when either kind is not a line, arc, ellipse, spline or
// polyline, or a reference names no element.
int IntersectElements(const Drawing& d, const ElementRef& a, const ElementRef& b, PointList& out);
// Crossings of every pair i < j of the list, in list order; blue ones only
// when onlyOnBoth.
int IntersectAll(const Drawing& d, const RefList& list, PointList& out, bool onlyOnBoth);

bool PointInBox(const DraftLine& box, const DraftPoint& p);
bool LineCrossesBox(const DraftLine& box, const DraftLine& l);
bool ArcCrossesBox(const DraftLine& box, const DraftArc& a);
bool EllipseCrossesBox(const DraftLine& box, const DraftEllipse& e);
bool LineTouchesBox(const DraftLine& box, const DraftLine& l);
bool SplineInBox(const DraftLine& box, const DraftSpline& s);
bool EllipseInBox(const DraftLine& box, const DraftEllipse& e);

// Centre of the circle through three points; returns the code of the
// bisectors' crossing, -1 (centre unchanged) for collinear points.
int CircleCenter3Points(const DraftPoint& a, const DraftPoint& b, const DraftPoint& c, DraftPoint& centre);
// Arc from pts[0] through pts[1] to pts[2], counter-clockwise.
void ArcThrough3Points(const DraftPoint pts[3], DraftArc& arc);

// n points from q at curve spacing r; the hint point s picks the direction.
int DivideLine(const DraftLine& l, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out);
int DivideArc(const DraftArc& a, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out);
int DivideEllipse(const DraftEllipse& e, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out);
int DividePolyLine(const DraftPolyLine& p, const DraftPoint& q, double r, int n, const DraftPoint& s,
                   PointList& out);
int DivideSpline(const DraftSpline& sp, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out);
DraftPoint EllipsePointAtDistance(const DraftEllipse& e, double t, double d, int direction);
// Start, middle and end points of an element (one point for an insert).
int EndMidPoints(const Drawing& d, const ElementRef& ref, PointList& out);
// The points an element is edited by, all cyan.
int EditPoints(const Drawing& d, const ElementRef& ref, PointList& out);

// ---------------------------------------------------------------------------
// DXF reader (ASCII DXF). Lines are decoded as Windows-1252, trimmed and
// upper-cased as they are read.

// The lines of a DXF file and a reading position.
struct DxfFile {
    QStringList lines;
    int pos = 0;
    bool next(QString& line);
};
struct DxfItem {
    QString Code, Value;
};
struct Entite {
    QString Type;
    std::vector<DxfItem> Items;
};
using CaptionFn = std::function<void(const QString&)>;

// Reads the file into the drawings and layers given (drawing 0 the model
// space, 1..n the blocks); sets ContourReady to 0 and lowers DTol below the
// smallest arc radius (never below 0.001). The caption callback may be empty.
// A binary DXF is refused with a status message; false when the file is
// refused or cannot be read. The entities of kinds that are not read are
// counted by kind into notRead when given.
// What the file says of itself besides its entities.
struct DxfHeader {
    // The header's drawing unit: $INSUNITS (0 unitless, 1 inches, 2 feet,
    // 4 millimetres, 5 centimetres, 6 metres, ...) and $MEASUREMENT (0
    // imperial, 1 metric); -1 when the header does not give it.
    int InsUnits = -1;
    int Measurement = -1;
    // The file has the sections of a DXF drawing (a "0" / "SECTION" pair).
    bool Sections = false;
    // The file is a binary DXF (not read).
    bool Binary = false;
    // The entities of the paper space (group 67 = 1: the sheet's frame,
    // title block and notes) left out of the model.
    int PaperSpace = 0;
    // Nothing was drawn in the model: the tool drawn only in the paper
    // space was read from there.
    bool PapierLu = false;
    // The file stops before its end ("0" / "EOF"): cut short.
    bool Truncated = false;
    // Nothing but hatches drew an outline: the hatches whose boundary was
    // read as the drawing's lines and arcs.
    int HachuresLues = 0;
    // ... and those whose boundary is no closed outline of lines and arcs
    // (left unread).
    int HachuresOuvertes = 0;
};
bool ReadDXF(const CaptionFn& caption, Drawings_t& drawings, std::vector<DraftLayer>& layers, const QString& path,
             QMap<QString, int>* notRead = nullptr, DxfHeader* header = nullptr);
// Reads the lines of a buffer (the reader's work once the file is loaded).
bool ReadDXFData(const CaptionFn& caption, Drawings_t& drawings, std::vector<DraftLayer>& layers,
                 const QByteArray& data, QMap<QString, int>* notRead = nullptr, DxfHeader* header = nullptr);
// The drawing unit of a header, as a factor to millimetres: 25.4 for
// inches ($INSUNITS 1, or $MEASUREMENT 0 when $INSUNITS gives none), 10 for
// centimetres, 1000 for metres, ... and 1 for millimetres and for a header
// without a unit; 0 for a unit no tool is drawn in (miles, kilometres, ...),
// whose values are then read as they are.
double DXFUnitFactor(const DxfHeader& header);
int SkipToLine(DxfFile& f, const QString& text);
// Where the named section starts (the line before its name), -1 when the
// file has none.
int SectionStart(const DxfFile& f, const QString& name);
// The section from the start keyword line (position 0) to the line before
// an end keyword. False when the abort keyword or the end of the file comes
// first; at the end of the file the position goes back to the start, as
// after a failed SkipToLine, so that a later section is still found.
bool ReadSection(DxfFile& f, const QString& start, const QString& end1, const QString& abort, QStringList& lines,
                 const QString& end2);
int FindLine(const QStringList& lines, int start, const QString& text, int step);
void ReadLayers(const QStringList& lines, std::vector<DraftLayer>& layers);
// `papier`: the paper space's entities are read too (a drawing with
// nothing in its model).
// `hachures`: the HATCH entities met, kept as read (their boundaries may be
// the only outline drawn).
void ParseDXF(const QStringList& lines, Drawing& d, std::vector<DraftLayer>& layers, bool block,
              QMap<QString, int>* notRead = nullptr, int* paperSpace = nullptr, bool papier = false,
              std::vector<Entite>* hachures = nullptr);
bool IsEntityKeyword(const QString& text);
void ReadEntity(Entite& e, Drawing& d, std::vector<DraftLayer>& layers);
QString GetItemValue(const std::vector<DxfItem>& items, const QString& code);
int FindLayer(const std::vector<DraftLayer>& layers, const QString& name);
int32_t DXFColor(int number);
DraftPoint PolarPoint(double angle, const DraftPoint& p, double distance);

// A stable text dump of drawings and layers (tltool and tests).
QString DumpModel(const Drawings_t& drawings, const std::vector<DraftLayer>& layers);

// ---------------------------------------------------------------------------
// Drawing file .geo: records of a keyword line in quotes and data lines of
// comma-separated fields (texts in quotes, numbers in plain decimal with at
// most seven significant digits), CR LF line ends.

// The number as the .geo file writes it: plain decimal, seven significant
// digits at most, no exponent ("0" for 0).
QString GeoNumber(double v);
// Writes the box, the layer entries 1..n of DraftLayers() and every drawing;
// false when the file cannot be written (an older file is then kept).
bool WriteGeo(const DraftLine& box, const Drawings_t& drawings, const QString& path);
// The file's bytes as WriteGeo writes them.
QByteArray GeoBytes(const DraftLine& box, const Drawings_t& drawings, const std::vector<DraftLayer>& layers);
// Reads a file into the drawings and DraftLayers(); the "Zoom" record comes
// back in box. A drawing index or point count that is negative or larger
// than the rest of the file could hold stops the read with a status
// message. False when the file is missing or the read was stopped.
bool ReadGeo(DraftLine& box, Drawings_t& drawings, const QString& path);
bool ReadGeoData(DraftLine& box, Drawings_t& drawings, const QByteArray& data);

} // namespace modDrafting
