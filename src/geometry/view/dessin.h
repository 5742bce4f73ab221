#pragma once
// The small drawing interface that the 3D view routines draw through: the
// quadric pieces of a solid of revolution (band, disc, sphere), the model
// transform, the colour, lines, triangles and text labels. One back end
// draws with OpenGL into the current context (DessinGL), another records
// what is drawn (DessinEnregistre) so that the drawings can be checked
// without a display, and a null one only lets the routines run (their view
// extents) without drawing.
//
// Every length is in mm in the frame of the element being drawn (z along
// the tool axis). A value that is not a finite number (a construction that
// asked for the square root of a negative number, or divided by zero) stops
// the drawing of the element with vb::RuntimeError(Overflow) before anything
// reaches the back end.

#include <QString>
#include <QVector3D>

namespace OpenGL {

class Dessin {
public:
    virtual ~Dessin() = default;

    // Frustum of 36 slices from the origin up: base radius r1 at z = 0, top
    // radius r2 at z = h (a cylinder when equal, a cone when one is 0).
    void band(double r1, double r2, double h);
    // Flat ring in the plane z = 0 from radius r1 to r2 (full disc when r1 = 0).
    void disc(double r1, double r2);
    // Sphere of 36 slices and 36 stacks centred on the origin.
    void sphere(double r);

    void translate(double x, double y, double z);
    void rotate(double degrees, double x, double y, double z);
    void scale(double s);
    // Model-view matrix stack. Prefer MatriceSauvee, which pops on unwinding.
    void push();
    void pop();

    // Current colour, components 0 .. 1, alpha 1.
    void colour(float r, float g, float b);

    void line(const QVector3D& a, const QVector3D& b);
    void triangle(const QVector3D& a, const QVector3D& b, const QVector3D& c);
    // One mesh facet with its normal.
    void facet(const QVector3D& normal, const QVector3D& a, const QVector3D& b, const QVector3D& c);

    // A text whose base line starts at `anchor` and reads along `reading`;
    // `up` is the height of the glyphs' em square (both in the current frame).
    void label(const QString& text, const QVector3D& anchor, const QVector3D& reading, const QVector3D& up);

    // Camera: clears the picture, sets the viewport and looks from `eye` at
    // `centre` with `up` upwards (the model-view matrix starts from this).
    void camera(const QVector3D& eye, const QVector3D& centre, const QVector3D& up);

protected:
    virtual void doBand(double r1, double r2, double h) = 0;
    virtual void doDisc(double r1, double r2) = 0;
    virtual void doSphere(double r) = 0;
    virtual void doTranslate(double x, double y, double z) = 0;
    virtual void doRotate(double degrees, double x, double y, double z) = 0;
    virtual void doScale(double s) = 0;
    virtual void doPush() = 0;
    virtual void doPop() = 0;
    virtual void doColour(float r, float g, float b) = 0;
    virtual void doLine(const QVector3D& a, const QVector3D& b) = 0;
    virtual void doTriangle(const QVector3D& a, const QVector3D& b, const QVector3D& c) = 0;
    virtual void doFacet(const QVector3D& n, const QVector3D& a, const QVector3D& b, const QVector3D& c) = 0;
    virtual void doLabel(const QString& text, const QVector3D& anchor, const QVector3D& reading,
                         const QVector3D& up) = 0;
    virtual void doCamera(const QVector3D& eye, const QVector3D& centre, const QVector3D& up) = 0;

private:
    int depth_ = 0;
};

// Pushes the matrix and pops it when it goes out of scope, also when the
// drawing of an element stops on an error.
class MatriceSauvee {
public:
    explicit MatriceSauvee(Dessin& d) : d_(d) { d_.push(); }
    ~MatriceSauvee() { d_.pop(); }
    MatriceSauvee(const MatriceSauvee&) = delete;
    MatriceSauvee& operator=(const MatriceSauvee&) = delete;

private:
    Dessin& d_;
};

// Draws nothing: runs the routines for what they compute (the view extents).
class DessinNul : public Dessin {
protected:
    void doBand(double, double, double) override {}
    void doDisc(double, double) override {}
    void doSphere(double) override {}
    void doTranslate(double, double, double) override {}
    void doRotate(double, double, double, double) override {}
    void doScale(double) override {}
    void doPush() override {}
    void doPop() override {}
    void doColour(float, float, float) override {}
    void doLine(const QVector3D&, const QVector3D&) override {}
    void doTriangle(const QVector3D&, const QVector3D&, const QVector3D&) override {}
    void doFacet(const QVector3D&, const QVector3D&, const QVector3D&, const QVector3D&) override {}
    void doLabel(const QString&, const QVector3D&, const QVector3D&, const QVector3D&) override {}
    void doCamera(const QVector3D&, const QVector3D&, const QVector3D&) override {}
};

} // namespace OpenGL
