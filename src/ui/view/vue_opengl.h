#pragma once
// The 3D view widget: one OpenGL context of its own (made once, with its
// quadric), the paint of the scene through the drawing routines of the
// module OpenGL, the labels painted over it, and the view input: double
// click resets the zoom and fits it, "i" toggles the iso turn, "r" turns by
// 15 degrees, "e" resets the turn, a right drag zooms.
//
// The main window, the gamme window and the assembly search window each own
// one. By default a view paints the library's current selection; a window
// that draws something else gives its own scene. The main window marks its
// view as the main view: OpenGL::Ajuste_Zoom then repaints that one.

#include "geometry/view/dessin.h"

#include <QOpenGLWidget>
#include <QString>
#include <functional>
#include <memory>

namespace OpenGL {
class QuadriqueGL;
}

class VueOpenGL : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit VueOpenGL(QWidget* parent = nullptr);
    ~VueOpenGL() override;

    // What is drawn after the camera, scale and orientation are set. Empty:
    // the library's current selection (OpenGL::Dessine_Vue).
    using Scene = std::function<void(OpenGL::Dessin&)>;
    void setScene(Scene scene);
    // A scene that sets the camera, scale and orientation itself (the
    // assembly search view): drawn alone, in place of the above.
    void setSceneComplete(Scene scene);

    // This view is the one OpenGL::Ajuste_Zoom repaints.
    void setVuePrincipale();

    // The image of the last frame (labels included), size of the widget.
    QImage capture();

public Q_SLOTS:
    // Paint now: the view extents are brought up to date at once (so that a
    // zoom fit that follows uses them), the picture at the next frame.
    void Pic_Paint();
    // Scale back to the default, then fit the element shown.
    void Pic_DblClick();
    // The zoom fit's reference width and height from this view's size (a
    // tenth of its pixel width and height): for the splitter's release.
    void Fixe_References_Zoom();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void drawScene(OpenGL::Dessin& d);
    void liberer();
    void signaleApresPeinture();

    Scene scene_;
    Scene sceneComplete_;
    std::unique_ptr<OpenGL::QuadriqueGL> quadrique_;
    bool signalementPrevu_ = false;
};
