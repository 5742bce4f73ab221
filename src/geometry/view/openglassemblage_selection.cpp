#include "geometry/view/openglassemblage_selection.h"

#include <GL/gl.h>

namespace OpenGlAssemblage {

void DessinSelection::couleurDuNom(int nom, float& r, float& g, float& b)
{
    const unsigned int n = nom > 0 ? static_cast<unsigned int>(nom) : 0u;
    r = float(n & 0xFFu) / 255.0f;
    g = float((n >> 8) & 0xFFu) / 255.0f;
    b = float((n >> 16) & 0xFFu) / 255.0f;
}

int DessinSelection::nomDeCouleur(unsigned char r, unsigned char g, unsigned char b)
{
    return int(r) | (int(g) << 8) | (int(b) << 16);
}

void DessinSelection::nommer(int nom)
{
    nom_ = nom;
    doColour(0, 0, 0);
}

// Every colour the drawing asks for becomes the colour of the current name.
void DessinSelection::doColour(float, float, float)
{
    float r = 0, g = 0, b = 0;
    couleurDuNom(nom_, r, g, b);
    DessinGL::doColour(r, g, b);
}

// Pieces without a name neither show nor hide a named one, as in a selection
// buffer where only named primitives count.
void DessinSelection::doBand(double r1, double r2, double h)
{
    if (nom_ > 0)
        DessinGL::doBand(r1, r2, h);
}

void DessinSelection::doDisc(double r1, double r2)
{
    if (nom_ > 0)
        DessinGL::doDisc(r1, r2);
}

void DessinSelection::doSphere(double r)
{
    if (nom_ > 0)
        DessinGL::doSphere(r);
}

void DessinSelection::doLine(const QVector3D& a, const QVector3D& b)
{
    if (nom_ > 0)
        DessinGL::doLine(a, b);
}

void DessinSelection::doTriangle(const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    if (nom_ > 0)
        DessinGL::doTriangle(a, b, c);
}

void DessinSelection::doFacet(const QVector3D& n, const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    if (nom_ > 0)
        DessinGL::doFacet(n, a, b, c);
}

void DessinSelection::doLabel(const QString&, const QVector3D&, const QVector3D&, const QVector3D&) {}

void Prepare_Selection(int largeur, int hauteur, int x, int y)
{
    OpenGL::Init_Vue_OpenGL(largeur, hauteur);
    glViewport(0, 0, largeur, hauteur);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_FOG);
    glShadeModel(GL_FLAT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
}

int Nom_Sous_Pixel(int x, int y)
{
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_MULTISAMPLE);
    return DessinSelection::nomDeCouleur(p[0], p[1], p[2]);
}

} // namespace OpenGlAssemblage
