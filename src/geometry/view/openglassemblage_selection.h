#pragma once
// The pick pass of the assembly search view: the scene drawn again with
// OpenGL where each named piece is a flat colour of its own (no lighting, no
// blending) and the unnamed pieces and labels are left out, so that the
// pixel under the mouse gives the name of the nearest named piece.
//
// The caller makes the context current, binds a framebuffer, calls
// Prepare_Selection, draws through a DessinSelection and reads the pixel
// with Nom_Sous_Pixel.

#include "geometry/view/dessin_gl.h"
#include "geometry/view/openglassemblage.h"

namespace OpenGlAssemblage {

class DessinSelection : public OpenGL::DessinGL, public Nommage {
public:
    DessinSelection(GLUquadric* quadric, int pictureHeight) : DessinGL(quadric, pictureHeight) {}
    void nommer(int nom) override;

    // The colour a name is drawn in (24 bits: red the low byte) and back.
    static void couleurDuNom(int nom, float& r, float& g, float& b);
    static int nomDeCouleur(unsigned char r, unsigned char g, unsigned char b);

protected:
    void doBand(double r1, double r2, double h) override;
    void doDisc(double r1, double r2) override;
    void doSphere(double r) override;
    void doColour(float r, float g, float b) override;
    void doLine(const QVector3D& a, const QVector3D& b) override;
    void doTriangle(const QVector3D& a, const QVector3D& b, const QVector3D& c) override;
    void doFacet(const QVector3D& n, const QVector3D& a, const QVector3D& b, const QVector3D& c) override;
    void doLabel(const QString& text, const QVector3D& anchor, const QVector3D& reading,
                 const QVector3D& up) override;

private:
    int nom_ = 0;
};

// States of the pick pass on a picture of the given size, drawing only the
// pixel (x, y) (origin bottom left): the view's projection, then lighting,
// blending, dithering and smoothing off, black clear colour, a scissor box
// of one pixel.
void Prepare_Selection(int largeur, int hauteur, int x, int y);
// The name drawn at the pixel (x, y) of the bound framebuffer, 0 for none.
int Nom_Sous_Pixel(int x, int y);

} // namespace OpenGlAssemblage
