/*
 * Draws the pieces with fixed-pipeline OpenGL and GLU in the current context, and sets up the
 * states that drawing relies on. Init_Vue_OpenGL comes first, as it sets the projection and the
 * light; the camera then restarts the model-view matrix, and the pieces follow. A label is
 * projected with the matrices in force at its call and kept as pixels, with the last colour set,
 * for painting afterwards.
 */
#include "geometry/view/dessin_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace OpenGL {

QuadriqueGL::QuadriqueGL() : q_(gluNewQuadric())
{
    // gluNewQuadric returns null when it runs out of memory; the object then stays invalid, and
    // the destructor has nothing to release.
    if (q_) {
        gluQuadricDrawStyle(q_, GLU_FILL);
        gluQuadricNormals(q_, GLU_SMOOTH);
    }
}

QuadriqueGL::~QuadriqueGL()
{
    if (q_)
        gluDeleteQuadric(q_);
}

void DessinGL::doBand(double r1, double r2, double h)
{
    if (q_)
        gluCylinder(q_, r1, r2, h, 36, 1);
}

void DessinGL::doDisc(double r1, double r2)
{
    if (q_)
        gluDisk(q_, r1, r2, 36, 1);
}

void DessinGL::doSphere(double r)
{
    if (q_)
        gluSphere(q_, r, 36, 36);
}

void DessinGL::doTranslate(double x, double y, double z)
{
    glTranslated(x, y, z);
}

void DessinGL::doRotate(double degrees, double x, double y, double z)
{
    glRotated(degrees, x, y, z);
}

void DessinGL::doScale(double s)
{
    glScaled(s, s, s);
}

void DessinGL::doPush()
{
    glPushMatrix();
}

void DessinGL::doPop()
{
    glPopMatrix();
}

void DessinGL::doColour(float r, float g, float b)
{
    glColor4f(r, g, b, 1.0f);
    // Kept beside the GL colour for the labels, which are painted outside GL. Components are
    // clamped because QColor accepts only 0 to 1 here.
    colour_ = QColor::fromRgbF(qBound(0.0f, r, 1.0f), qBound(0.0f, g, 1.0f), qBound(0.0f, b, 1.0f));
}

void DessinGL::doLine(const QVector3D& a, const QVector3D& b)
{
    glBegin(GL_LINES);
    glVertex3f(a.x(), a.y(), a.z());
    glVertex3f(b.x(), b.y(), b.z());
    glEnd();
}

void DessinGL::doTriangle(const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    glBegin(GL_TRIANGLES);
    glVertex3f(a.x(), a.y(), a.z());
    glVertex3f(b.x(), b.y(), b.z());
    glVertex3f(c.x(), c.y(), c.z());
    glEnd();
}

void DessinGL::doFacet(const QVector3D& n, const QVector3D& a, const QVector3D& b, const QVector3D& c)
{
    glBegin(GL_TRIANGLES);
    glNormal3f(n.x(), n.y(), n.z());
    glVertex3f(a.x(), a.y(), a.z());
    glVertex3f(b.x(), b.y(), b.z());
    glVertex3f(c.x(), c.y(), c.z());
    glEnd();
}

void DessinGL::doLabel(const QString& text, const QVector3D& anchor, const QVector3D& reading, const QVector3D& up)
{
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Gives the pixel position of a point of the current frame, or false when it cannot be
    // projected; the label is then left out whole.
    auto project = [&](const QVector3D& p, QPointF& out) {
        GLdouble wx = 0, wy = 0, wz = 0;
        if (gluProject(p.x(), p.y(), p.z(), model, proj, viewport, &wx, &wy, &wz) != GL_TRUE)
            return false;
        if (!std::isfinite(wx) || !std::isfinite(wy))
            return false;
        // gluProject counts y from the bottom of the viewport and the picture from the top: with a
        // height of 600, wy = 450 becomes 150.
        out = QPointF(wx, double(height_) - wy);
        return true;
    };
    QPointF a, r, u;
    if (!project(anchor, a) || !project(anchor + reading, r) || !project(anchor + up, u))
        return;
    EtiquetteProjetee e;
    e.text = text;
    e.position = a;
    // With y growing downwards a positive angle turns clockwise: a text reading straight up the
    // picture gives -90.
    e.angle = std::atan2(r.y() - a.y(), r.x() - a.x()) * 180.0 / M_PI;
    e.pixelHeight = std::hypot(u.x() - a.x(), u.y() - a.y());
    e.colour = colour_;
    labels_.append(e);
}

void DessinGL::doCamera(const QVector3D& eye, const QVector3D& centre, const QVector3D& up)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x(), eye.y(), eye.z(), centre.x(), centre.y(), centre.z(), up.x(), up.y(), up.z());
}

void Init_Vue_OpenGL(int largeur, int hauteur)
{
    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Pushes filled faces slightly back in depth, so that lines lying on a face are not hidden by
    // it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A picture of no height would divide by zero; it gets a square aspect.
    const double aspect = hauteur > 0 ? double(largeur) / double(hauteur) : 1.0;
    gluPerspective(1.0, aspect, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_DITHER);
    // The view's scale changes the length of the normals, which would falsify the lighting if they
    // were not brought back to length 1.
    glEnable(GL_NORMALIZE);
    Init_Lumiere();
}

void Init_Lumiere()
{
    glDisable(GL_LIGHTING);
    const GLfloat ambient[4] = {0.7f, 0.7f, 0.7f, 0.7f};
    const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat position[4] = {0.0f, -400.0f, 400.0f, 1.0f};
    // The light is placed in eye space, before any model transform.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // OpenGL transforms a light's position by the model-view matrix current at the call, hence the
    // identity; the push and pop keep the caller's matrix.
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
}

QList<unsigned int> Erreurs_OpenGL()
{
    QList<unsigned int> out;
    // The bound ends the loop even if glGetError keeps returning an error.
    for (int i = 0; i < 16; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR)
            break;
        out.append(e);
    }
    return out;
}

} // namespace OpenGL
