#include "ui/view/vue_opengl.h"

#include "core/ressource.h"
#include "geometry/view/dessin_gl.h"
#include "geometry/view/opengl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTimer>

#include <cmath>

namespace {
// The view that OpenGL::Ajuste_Zoom repaints.
VueOpenGL* vuePrincipale = nullptr;
} // namespace

VueOpenGL::VueOpenGL(QWidget* parent) : QOpenGLWidget(parent)
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setDepthBufferSize(24);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    setFormat(f);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // every move repaints, with or without a button
    setToolTip(QStringLiteral("I Isométrique R Rotation E Reset"));
}

VueOpenGL::~VueOpenGL()
{
    if (vuePrincipale == this) {
        vuePrincipale = nullptr;
        OpenGL::Installe_Repeint_Vue_Principale({});
    }
    // The base destructor destroys the context: its signal must not reach a
    // view that is half destroyed by then. The resources go here, with the
    // context made current.
    if (QOpenGLContext* c = context())
        disconnect(c, &QOpenGLContext::aboutToBeDestroyed, this, &VueOpenGL::liberer);
    liberer();
}

void VueOpenGL::setScene(Scene scene)
{
    scene_ = std::move(scene);
    update();
}

void VueOpenGL::setSceneComplete(Scene scene)
{
    sceneComplete_ = std::move(scene);
    update();
}

void VueOpenGL::setVuePrincipale()
{
    vuePrincipale = this;
    OpenGL::Installe_Repeint_Vue_Principale([this] { Pic_Paint(); });
}

QImage VueOpenGL::capture()
{
    return grabFramebuffer();
}

void VueOpenGL::drawScene(OpenGL::Dessin& d)
{
    if (sceneComplete_) {
        try {
            sceneComplete_(d);
        } catch (const std::exception& e) {
            OpenGL::Note_Anomalie(QString::fromLocal8Bit(e.what()));
        }
        return;
    }
    if (!scene_) {
        OpenGL::Dessine_Vue(d);
        return;
    }
    OpenGL::vue().RayonVue = 0;
    OpenGL::vue().LongueurVue = 0;
    OpenGL::Prepare_Vue(d);
    OpenGL::MatriceSauvee m(d);
    try {
        scene_(d);
    } catch (const std::exception& e) {
        OpenGL::Note_Anomalie(QString::fromLocal8Bit(e.what()));
    }
}

void VueOpenGL::Pic_Paint()
{
    OpenGL::DessinNul mesure;
    drawScene(mesure);
    update();
    signaleApresPeinture();
}

void VueOpenGL::Pic_DblClick()
{
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
    OpenGL::DessinNul mesure;
    drawScene(mesure);
    OpenGL::Ajuste_Zoom();
    update();
}

void VueOpenGL::Fixe_References_Zoom()
{
    OpenGL::vue().LargeurReferenceVue = int(std::nearbyint(width() / 10.0));
    OpenGL::vue().HauteurReferenceVue = int(std::nearbyint(height() / 10.0));
}

void VueOpenGL::initializeGL()
{
    liberer();
    if (!context() || !context()->isValid()) {
        OpenGL::Note_Anomalie(Ressource::MyLoadResString(1303));
        signaleApresPeinture();
        return;
    }
    // Released with the context, while it is still current.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &VueOpenGL::liberer, Qt::UniqueConnection);
    quadrique_ = std::make_unique<OpenGL::QuadriqueGL>();
    const qreal dpr = devicePixelRatioF();
    OpenGL::Init_Vue_OpenGL(int(width() * dpr), int(height() * dpr));
}

void VueOpenGL::liberer()
{
    if (!quadrique_)
        return;
    if (context() && context()->isValid()) {
        makeCurrent();
        quadrique_.reset();
        doneCurrent();
    } else {
        quadrique_.reset();
    }
}

void VueOpenGL::resizeGL(int w, int h)
{
    OpenGL::vue().LargeurVue = w;
    OpenGL::vue().HauteurVue = h;
}

void VueOpenGL::paintGL()
{
    const qreal dpr = devicePixelRatioF();
    const int wpx = int(std::lround(width() * dpr));
    const int hpx = int(std::lround(height() * dpr));

    // A painter may have run in this context since the last frame: the fixed
    // pipeline needs no program and its own states back.
    if (QOpenGLFunctions* f = context()->functions()) {
        f->glUseProgram(0);
        f->glBindBuffer(GL_ARRAY_BUFFER, 0);
        f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        f->glViewport(0, 0, wpx, hpx);
    }
    OpenGL::Init_Vue_OpenGL(wpx, hpx);

    OpenGL::DessinGL d(quadrique_ ? quadrique_->get() : nullptr, hpx);
    drawScene(d);

    for (unsigned int code : OpenGL::Erreurs_OpenGL())
        OpenGL::Note_Anomalie(QStringLiteral("OpenGL error %1").arg(code));

    if (!d.labels().isEmpty()) {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::Antialiasing);
        for (const OpenGL::EtiquetteProjetee& e : d.labels()) {
            const double px = e.pixelHeight / dpr;
            if (px < 4.0)
                continue; // too small to read
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(int(std::lround(std::min(px, 300.0))));
            p.save();
            p.setFont(font);
            p.setPen(e.colour);
            p.translate(e.position / dpr);
            p.rotate(e.angle);
            p.drawText(QPointF(0, 0), e.text);
            p.restore();
        }
    }
    signaleApresPeinture();
}

void VueOpenGL::signaleApresPeinture()
{
    // Never from inside a paint: the status line lets events run.
    if (signalementPrevu_ || OpenGL::Anomalies_En_Attente().isEmpty())
        return;
    signalementPrevu_ = true;
    QTimer::singleShot(0, this, [this] {
        signalementPrevu_ = false;
        OpenGL::Signale_Anomalies();
    });
}

void VueOpenGL::mouseDoubleClickEvent(QMouseEvent* event)
{
    Pic_DblClick();
    event->accept();
}

void VueOpenGL::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    if (!t.isEmpty())
        OpenGL::Touche_Vue(t.at(0).unicode());
    update();
    event->accept();
}

void VueOpenGL::mouseMoveEvent(QMouseEvent* event)
{
    int bouton = 0;
    if (event->buttons() & Qt::LeftButton)
        bouton |= 1;
    if (event->buttons() & Qt::RightButton)
        bouton |= 2;
    if (event->buttons() & Qt::MiddleButton)
        bouton |= 4;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    const QPointF pos = event->position();
    OpenGL::Souris_Vue(bouton, shift, float(pos.x()), float(pos.y()));
    update();
    event->accept();
}
