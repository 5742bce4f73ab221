/*
 * Puts checks in front of the drawing back ends and implements the back end that records. Public
 * calls test lengths and transforms for NaN and infinity, then hand the values to the matching
 * virtual do method, so a back end can rely on that test. A bad value raises Overflow and ends the
 * element being drawn, whereas a bad mesh facet is only dropped. The recorder follows colour and
 * matrix as state, and each piece it stores takes a copy of both, so later transforms do not alter
 * pieces already recorded.
 */
#include "geometry/view/dessin.h"
#include "geometry/view/dessin_enregistre.h"

#include "core/vb.h"

#include <cmath>
#include <initializer_list>

namespace OpenGL {

namespace {

// Raises Overflow at the first NaN or infinity. Callers run it before the do method, so a refused
// call leaves the back end's matrix and output as they were.
void exigeFini(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            vb::Raise(vb::Overflow);
}

void exigeFini(const QVector3D& v)
{
    exigeFini({double(v.x()), double(v.y()), double(v.z())});
}

} // namespace

void Dessin::band(double r1, double r2, double h)
{
    exigeFini({r1, r2, h});
    doBand(r1, r2, h);
}

void Dessin::disc(double r1, double r2)
{
    exigeFini({r1, r2});
    doDisc(r1, r2);
}

void Dessin::sphere(double r)
{
    exigeFini({r});
    doSphere(r);
}

void Dessin::translate(double x, double y, double z)
{
    exigeFini({x, y, z});
    doTranslate(x, y, z);
}

void Dessin::rotate(double degrees, double x, double y, double z)
{
    exigeFini({degrees, x, y, z});
    doRotate(degrees, x, y, z);
}

void Dessin::scale(double s)
{
    exigeFini({s});
    doScale(s);
}

void Dessin::push()
{
    // Counts the pushes still open, so that pop can refuse one without a partner whatever the back
    // end does.
    ++depth_;
    doPush();
}

void Dessin::pop()
{
    // An unbalanced pop would underflow the matrix stack: ignored.
    if (depth_ <= 0)
        return;
    --depth_;
    doPop();
}

void Dessin::colour(float r, float g, float b)
{
    doColour(r, g, b);
}

void Dessin::line(const QVector3D& a, const QVector3D& b)
{
    exigeFini(a);
    exigeFini(b);
    doLine(a, b);
}

void Dessin::triangle(const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    exigeFini(a);
    exigeFini(b);
    exigeFini(c);
    doTriangle(a, b, c);
}

void Dessin::facet(const QVector3D& n, const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    // A mesh read from a file may hold a bad facet: that facet alone is left out.
    for (const QVector3D* v : {&n, &a, &b, &c})
        if (!std::isfinite(v->x()) || !std::isfinite(v->y()) || !std::isfinite(v->z()))
            return;
    doFacet(n, a, b, c);
}

void Dessin::label(const QString& text, const QVector3D& anchor, const QVector3D& reading, const QVector3D& up)
{
    exigeFini(anchor);
    doLabel(text, anchor, reading, up);
}

void Dessin::camera(const QVector3D& eye, const QVector3D& centre, const QVector3D& up)
{
    doCamera(eye, centre, up);
}

// ---------------------------------------------------------------------------
// Recording back end

std::vector<PieceDessinee> DessinEnregistre::of(PieceDessinee::Genre g) const
{
    std::vector<PieceDessinee> out;
    for (const PieceDessinee& p : pieces)
        if (p.genre == g)
            out.push_back(p);
    return out;
}

// Starts a piece from the current state: the colour and matrix are copied, and the fields its kind
// does not use keep their defaults.
PieceDessinee DessinEnregistre::piece(PieceDessinee::Genre g) const
{
    PieceDessinee p;
    p.genre = g;
    p.colour = colour_;
    p.matrix = matrix_;
    return p;
}

void DessinEnregistre::doBand(double r1, double r2, double h)
{
    PieceDessinee p = piece(PieceDessinee::Band);
    p.a = r1;
    p.b = r2;
    p.c = h;
    pieces.push_back(p);
}

void DessinEnregistre::doDisc(double r1, double r2)
{
    PieceDessinee p = piece(PieceDessinee::Disc);
    p.a = r1;
    p.b = r2;
    pieces.push_back(p);
}

void DessinEnregistre::doSphere(double r)
{
    PieceDessinee p = piece(PieceDessinee::Sphere);
    p.a = r;
    pieces.push_back(p);
}

void DessinEnregistre::doTranslate(double x, double y, double z)
{
    // QMatrix4x4 multiplies on the right, as OpenGL does: the transform asked for last is the
    // first applied to a point.
    matrix_.translate(float(x), float(y), float(z));
}

void DessinEnregistre::doRotate(double degrees, double x, double y, double z)
{
    matrix_.rotate(float(degrees), float(x), float(y), float(z));
}

void DessinEnregistre::doScale(double s)
{
    matrix_.scale(float(s));
}

void DessinEnregistre::doPush()
{
    stack_.push_back(matrix_);
}

void DessinEnregistre::doPop()
{
    // doCamera empties this stack while the base class keeps its own count, so a pop can arrive
    // here with nothing to restore; the matrix then stays as it is.
    if (stack_.empty())
        return;
    matrix_ = stack_.back();
    stack_.pop_back();
}

void DessinEnregistre::doColour(float r, float g, float b)
{
    colour_ = QVector3D(r, g, b);
}

void DessinEnregistre::doLine(const QVector3D& a, const QVector3D& b)
{
    PieceDessinee p = piece(PieceDessinee::Line);
    p.p1 = a;
    p.p2 = b;
    pieces.push_back(p);
}

void DessinEnregistre::doTriangle(const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    PieceDessinee p = piece(PieceDessinee::Triangle);
    p.p1 = a;
    p.p2 = b;
    p.p3 = c;
    pieces.push_back(p);
}

void DessinEnregistre::doFacet(const QVector3D& n, const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    PieceDessinee p = piece(PieceDessinee::Facet);
    p.normal = n;
    p.p1 = a;
    p.p2 = b;
    p.p3 = c;
    pieces.push_back(p);
}

void DessinEnregistre::doLabel(const QString& text, const QVector3D& anchor, const QVector3D& reading,
                               const QVector3D& up)
{
    PieceDessinee p = piece(PieceDessinee::Label);
    p.text = text;
    p.p1 = anchor;
    p.p2 = reading;
    p.p3 = up;
    pieces.push_back(p);
}

void DessinEnregistre::doCamera(const QVector3D& eye, const QVector3D& centre, const QVector3D& up)
{
    PieceDessinee p = piece(PieceDessinee::Camera);
    p.p1 = eye;
    p.p2 = centre;
    p.p3 = up;
    pieces.push_back(p);
    // Done after the piece is stored, so the camera piece keeps the matrix in force before it.
    // What follows is recorded in model coordinates, without the eye position.
    matrix_.setToIdentity();
    stack_.clear();
}

} // namespace OpenGL
