#pragma once
// The assembly search window: the search conditions at the top (level, the
// machine-side connection, the minimum length, the button that searches
// again) and below them a 3D view of its own where the candidates of the
// search stand side by side; moving the mouse over a component names it, a
// click adds its candidate to the library.
//
// Opened modeless and maximised from the main window's Edit menu entry
// mnuAssemblage when a cutter is current, after the search. The zoom and the
// iso flag are those of the main view; closing gives the main view back its
// default zoom, fitted.

#include "ui/view/vue_opengl.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QOpenGLFramebufferObject;
class QPushButton;
class TALLEMO_FRM;

// The window's 3D view: paints the search view and reports the mouse, the
// keys and the clicks to the window instead of the main view's handlers.
class PictureAssemblage : public VueOpenGL {
    Q_OBJECT
public:
    explicit PictureAssemblage(QWidget* parent = nullptr);
    ~PictureAssemblage() override;

    // The name of the piece drawn at (x, y) (pixels of the picture, origin top
    // left), by a pick pass into a framebuffer of its own; 0 for none or when
    // OpenGL is not ready.
    int nomSous(int x, int y);

    std::function<void(int bouton, int shift, float x, float y)> surSouris;
    std::function<void()> surClic;
    std::function<void()> surDoubleClic;
    std::function<void(int code)> surTouche;
    // Arrow keys (+1 next, -1 previous) and Enter or Space: the keyboard's way
    // to point at a component and add its candidate.
    std::function<void(int sens)> surFleche;

protected:
    // The sizes kept for the main view's pictures stay the main view's.
    void resizeGL(int w, int h) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void libererSelection();

private:
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    QPointF appui_;
    bool clicPossible_ = false;
};

class FrmAssemblage : public QWidget {
    Q_OBJECT
public:
    // The window loaded (Form_Load); parent: the main window, if any.
    explicit FrmAssemblage(QWidget* parent = nullptr);
    ~FrmAssemblage() override;

    // The loaded window, loaded on first use.
    static FrmAssemblage* instance(QWidget* parent = nullptr);
    // The loaded window, nullptr when none is.
    static FrmAssemblage* existante();

    // Enables and connects the main window's entry mnuAssemblage.
    static void Connecter(TALLEMO_FRM& fenetre);
    // The entry with a cutter current: default conditions, search, marking,
    // the plug combo refilled, the window shown, zoom 0.001, paint, fit.
    // Nothing without a current cutter (the assembly pane answers for a
    // current assembly).
    static void mnuAssemblage_Click(QWidget* parent);

    // ---- Controls ----
    QGroupBox* FrameAssemblage = nullptr;
    QComboBox* ComboNiveauAssemblage = nullptr;
    QComboBox* ComboPLugSup = nullptr;
    QPushButton* Assemblage = nullptr;
    QLineEdit* TextLgMini = nullptr;
    QLabel* LabelNiveau = nullptr;
    QLabel* LabelPlugMachine = nullptr;
    QLabel* LabeLgMini = nullptr;
    // The 3D view (a PictureAssemblage), or a plain panel where the display
    // has no OpenGL.
    QWidget* PictureAssemblage = nullptr;

    // ---- Handlers ----
    void Charger_Textes();
    // An empty entry, then every plug whose letter B is set, in list order.
    void Remplir_Plugs();
    // The present search conditions shown in the boxes.
    void Afficher_Conditions();
    void ComboNiveauAssemblage_Validate();
    void ComboPLugSup_Validate();
    void TextLgMini_Validate();
    void Assemblage_Click();
    void PictureAssemblage_MouseMove(int bouton, int shift, float x, float y);
    void PictureAssemblage_Click();
    void PictureAssemblage_DblClick();
    void PictureAssemblage_KeyPress(int code);
    // The keyboard's pointing: the next or previous component becomes the
    // one under the mouse (red, its name as tool tip).
    void PictureAssemblage_Fleche(int sens);
    void PictureAssemblage_Paint();
    // Fits the scale to the last drawing and to the picture's size.
    void Ajuster_Zoom();
    // Sets NomSelectionne from the piece under (x, y).
    void Selection_on_MouseMove(int x, int y);
    // Back to the main view: default zoom, spacing 80, the main view fitted
    // and repainted.
    void Form_QueryUnload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void creer();
    void appliquerInfoBulle();
};
