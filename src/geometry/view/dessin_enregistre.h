#pragma once
// The recording back end: keeps every piece drawn, with the colour and the
// model matrix it was drawn with, so that tests (and the test driver) can
// check a drawing without a display.

#include "geometry/view/dessin.h"

#include <QList>
#include <QMatrix4x4>
#include <QString>
#include <QVector3D>
#include <vector>

namespace OpenGL {

struct PieceDessinee {
    enum Genre { Band, Disc, Sphere, Line, Triangle, Facet, Label, Camera };
    Genre genre = Band;
    double a = 0, b = 0, c = 0;       // band r1, r2, h; disc r1, r2; sphere r
    QVector3D p1, p2, p3, normal;     // line / triangle / facet points, label anchor (current frame)
    QString text;                     // label
    QVector3D colour;                 // r, g, b of the current colour
    QMatrix4x4 matrix;                // model matrix when drawn (camera not included)

    // Where the local origin stands (the base of a band or the plane of a disc).
    QVector3D origin() const { return matrix.map(QVector3D(0, 0, 0)); }
    double z() const { return origin().z(); }
};

class DessinEnregistre : public Dessin {
public:
    std::vector<PieceDessinee> pieces;

    // Pieces of one kind, in order.
    std::vector<PieceDessinee> of(PieceDessinee::Genre g) const;
    // The current model matrix (after every transform so far).
    const QMatrix4x4& current() const { return matrix_; }
    int depth() const { return static_cast<int>(stack_.size()); }
    // Height of the current origin along z.
    double z() const { return matrix_.map(QVector3D(0, 0, 0)).z(); }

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
    PieceDessinee piece(PieceDessinee::Genre g) const;
    QMatrix4x4 matrix_;
    std::vector<QMatrix4x4> stack_;
    QVector3D colour_{1, 1, 1};
};

} // namespace OpenGL
