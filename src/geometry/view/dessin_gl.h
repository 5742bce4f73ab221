#pragma once
// The OpenGL back end of the drawing interface: fixed-pipeline calls and GLU
// quadrics in whatever context the caller made current. Labels are not drawn
// in GL: their anchors are projected to the picture and kept, and the view
// widget paints them with QPainter once the scene is drawn (crisp text at any
// scale, no glyph lists to build per context).

#include "geometry/view/dessin.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

struct GLUquadric;

namespace OpenGL {

// One GLU quadric object, released with the object. Create and destroy it
// with its context current.
class QuadriqueGL {
public:
    QuadriqueGL();
    ~QuadriqueGL();
    QuadriqueGL(const QuadriqueGL&) = delete;
    QuadriqueGL& operator=(const QuadriqueGL&) = delete;
    GLUquadric* get() const { return q_; }
    bool valid() const { return q_ != nullptr; }

private:
    GLUquadric* q_ = nullptr;
};

// A label projected to the picture: pixel position of the start of its base
// line (origin top left), the reading direction's angle in degrees (clockwise
// on the screen, 0 = to the right) and the height of the em square in pixels.
struct EtiquetteProjetee {
    QString text;
    QPointF position;
    double angle = 0;
    double pixelHeight = 0;
    QColor colour;
};

class DessinGL : public Dessin {
public:
    // `quadric` may be null: bands, discs and spheres are then left out.
    // `pictureHeight` is the picture's height in the viewport's pixels.
    DessinGL(GLUquadric* quadric, int pictureHeight) : q_(quadric), height_(pictureHeight) {}

    const QList<EtiquetteProjetee>& labels() const { return labels_; }

protected:
    void doBand(double r1, double r2, double h) override;
    void doDisc(double r1, double r2) override;
    void doSphere(double r) override;
    void doTranslate(double x, double y, double z) override;
    void doRotate(double degrees, double x, double y, double z) override;
    void doScale(double s) override;
    void doPush() override;
    void doPop() override;
    void doColour(float r, float g, float b) override;
    void doLine(const QVector3D& a, const QVector3D& b) override;
    void doTriangle(const QVector3D& a, const QVector3D& b, const QVector3D& c) override;
    void doFacet(const QVector3D& n, const QVector3D& a, const QVector3D& b, const QVector3D& c) override;
    void doLabel(const QString& text, const QVector3D& anchor, const QVector3D& reading,
                 const QVector3D& up) override;
    void doCamera(const QVector3D& eye, const QVector3D& centre, const QVector3D& up) override;

private:
    GLUquadric* q_;
    int height_;
    QColor colour_{Qt::black};
    QList<EtiquetteProjetee> labels_;
};

// Fixed states, projection and light of a picture of the given size in
// pixels: depth test (clear depth 1, less-or-equal), colour material on the
// front faces' ambient and diffuse, blending, smooth shading, white clear
// colour, nicest perspective correction, polygon offset 2/1, a perspective
// of 1 degree over near 1 / far 100, normalised normals and light 0.
// Run when a context is made and again before each paint (another painter
// may have changed states in between).
void Init_Vue_OpenGL(int largeur, int hauteur);
void Init_Lumiere();
// Codes of the pending OpenGL errors (cleared by reading them), at most 16.
QList<unsigned int> Erreurs_OpenGL();

} // namespace OpenGL
