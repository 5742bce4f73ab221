#pragma once
// The profile editor window: the drawing area picDraw on the left, the
// command panel on the right (file, elements, offset, selection, layers,
// component kind, grid), its menus. It owns one SessionEditeur, which runs
// the file and profile commands, shows the session's values in its boxes and
// installs the session's callbacks.
//
// The drawing area keeps the drawing in a backing image drawn through the
// user scale (Y turned over: a drawing point (X, Y) sits at (X, -Y)); the
// figures that follow the mouse (rubber figures, cursor marker, rectangles)
// are an overlay painted over that image at each move.

#include "profile_editor/moddrafting.h"
#include "profile_editor/sessionediteur.h"
#include "ui/profile_editor/frm_infoelement.h"
#include "ui/profile_editor/previewform.h"
#include "ui/profile_editor/surfacedessin.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TALLEMO_FRM;

// The drawing area: a backing image shown through a user scale.
class ZoneDessin : public QWidget {
    Q_OBJECT
public:
    explicit ZoneDessin(QWidget* parent = nullptr);

    QImage image;                     // what has been drawn
    RenduDessin::Echelle echelle;     // scale left, top, width, height
    // Paints the overlay (in the same user scale); may be empty.
    std::function<void(RenduDessin::Surface&)> surcouche;

    // Mouse and size events, in user coordinates of the picture.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, double, double)> appui, deplacement, relache;
    std::function<void()> doubleClic, redimensionne;
    // The view moved by the middle button (user units, X right, Y down as
    // the picture's), and the wheel turned (eighths of a degree).
    std::function<void(double, double)> defilement;
    std::function<void(QPoint, Qt::KeyboardModifiers)> molette;

    // Runs f on a surface drawing into the backing image.
    void peindre(const std::function<void(RenduDessin::Surface&)>& f);
    // Pixel <-> user coordinates.
    QPointF versUtilisateur(const QPointF& pixel) const;
    QPointF versPixel(double x, double y) const;
    double unitesParPixelX() const { return width() > 0 ? echelle.Width / width() : 0; }
    double unitesParPixelY() const { return height() > 0 ? echelle.Height / height() : 0; }
    // The buttons held during the last mouse event.
    Qt::MouseButtons boutons() const { return boutons_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    Qt::MouseButtons boutons_;
    // A drag with the middle button moves the view, whatever the command.
    bool glisseVue_ = false;
    QPointF origineVue_;
};

class frmDXFCAD : public QMainWindow {
    Q_OBJECT
public:
    explicit frmDXFCAD(QWidget* parent = nullptr);
    ~frmDXFCAD() override;

    // The one window: created (and loaded) on first use; nullptr when
    // creer is false and none is open.
    static frmDXFCAD* instance(bool creer = true);
    // Installs the editor's services (show, close, load a DXF, rebuild the
    // snap points) for the rest of the program; the About entry uses the
    // main window's box when there is one.
    static void Connecter(TALLEMO_FRM& f);
    static void installerServices();
    // Runs when the window closes, before it is unloaded (the hand-over of
    // the contour to the library); when empty the window only clears the
    // open flags.
    inline static std::function<void(frmDXFCAD&)> fermeture;

    SessionEditeur session;

    // ---- The drawing area and the panel ----
    ZoneDessin* picDraw = nullptr;
    QWidget* PictureMenu = nullptr;
    QGroupBox *FrameFichier = nullptr, *frameAffichage = nullptr, *FrameFonction2 = nullptr,
              *FrameFonction = nullptr, *frmLayer = nullptr, *FrameType = nullptr, *Frame1 = nullptr;
    QToolButton *cmdImport = nullptr, *CmdFull = nullptr, *CmdExport = nullptr, *cmdClear = nullptr,
                *cmdHelp = nullptr, *cmdLoad = nullptr, *cmdSave = nullptr;
    std::array<QToolButton*, 13> optCommand{};
    QButtonGroup* groupeCommandes = nullptr;
    QToolButton *cmdZoomIn = nullptr, *cmdZoomOut = nullptr, *cmdZoomAll = nullptr, *CommandTrim = nullptr,
                *CommandCoupe = nullptr, *CommandExplode = nullptr;
    QLineEdit* TextSize_Value = nullptr;
    QCheckBox* chkChain = nullptr;
    QToolButton *CmdAuto = nullptr, *CmdRotation = nullptr, *CmdMirror = nullptr, *CmdINCH = nullptr,
                *CmdDeplacement = nullptr;
    QLineEdit *txtRot = nullptr, *txtMY = nullptr, *txtDTol = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* LabelTolerance = nullptr;
    QToolButton *CmdMultiLayer = nullptr, *CmdSelectBox = nullptr, *CmdHorizontale = nullptr,
                *CmdSelecttype = nullptr, *CmdSmall = nullptr, *CmdLayer = nullptr, *CommandSelectBox = nullptr,
                *CmdSelectBox2 = nullptr, *CmdEfface = nullptr, *CmdClean = nullptr, *CmdOrder = nullptr,
                *CmdOrderSimple = nullptr;
    QLineEdit *TextRCorner = nullptr, *TxtR_Mini = nullptr, *TextLayer = nullptr, *TextLayer2 = nullptr;
    QCheckBox* CheckProgress = nullptr;
    QTreeWidget* TreeViewLayer = nullptr;
    std::array<QRadioButton*, 5> OptionType{};
    QCheckBox *chkSnapEndMid = nullptr, *chkSnapIntersect = nullptr, *chkSnapEdit = nullptr,
              *chkSnapGrid = nullptr, *chkGrid = nullptr;
    QLineEdit *txtGridX = nullptr, *txtGridY = nullptr;
    QAction *mnuOuvrirDxf = nullptr, *mnuEnregistrerTXF = nullptr, *MnuPreview = nullptr, *mnuImprimer = nullptr,
            *mnuDetection = nullptr, *mnuSimplification = nullptr, *mnuAbout = nullptr, *mnuHelp = nullptr,
            *mnuInfoElement = nullptr;

    // ---- Window state ----
    bool ReleaseOptions = false;
    bool MarkerShown = false;
    DraftPoint CursorPoint;
    int VertexCount = 0;
    bool SplineShown = false;
    DraftPoint CentrePoint;
    DraftLayer NewProps;
    DraftLine NewLine;
    DraftArc NewArc;
    DraftEllipse NewEllipse;
    DraftSpline NewSpline;
    DraftPolyLine NewPolyLine;
    DraftPoint NewPoint;
    DraftText NewText;
    DraftInsert NewInsert;
    DraftPoint ArcPoints[3];
    struct Cote {
        DraftLayer Props;
        DraftText Text;
        DraftLine Lines[3]; // first extension line, second, dimension line
    } NewDimension;
    int DimensionClicks = 0;
    ElementRef PickedRef;
    float GridX = 5, GridY = 5;
    float PanX = 0, PanY = 0;
    std::vector<DraftPoint> SnapPoints;

    // ---- Commands of the drawing area ----
    void StartCommand(int index);
    void AddElement(const QString& kind);
    // Snaps a position given in drawing coordinates.
    void Snap(float& x, float& y);
    // Rebuilds the snap points and draws them.
    void GetSnap();
    void reconstruireSnap();
    void CreateMDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void CreateMMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y);
    void CreateMUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void ShowSelCount();
    // Zoom to a box (corners ordered in place; a box without width or height changes nothing).
    void ZoomWindow(DraftLine& w);
    void ZoomCentre();
    void ZoomPic(double level);
    void Redraw(const QString& layerFilter);
    // The complete redraw on any surface (the picture, an image, a recording).
    void RedrawOn(RenduDessin::Surface& s, const QString& layerFilter);
    void DrawGrid();
    void DrawGrid(RenduDessin::Surface& s);
    // The figures that follow the mouse.
    void DrawOverlay(RenduDessin::Surface& s);
    // Esc in the window; a double click on the drawing.
    void Echap();
    void picDraw_DblClick();
    // Moves the view by (dx, dy) drawing units (Y up), the scale kept.
    void DeplacerVue(double dx, double dy);
    // Every caption, tooltip and menu in the current language; the panel
    // widened to what they need.
    void Traduire();
    void ajusterPanneau();
    // What the last read or detection left out (the status bar's message).
    QString rapport() const;

    // ---- Public load members ----
    void Charger_dxf(const QString& path);

    // ---- Printing, preview, information ----
    void MnuPreview_Click();
    void mnuImprimer_Click();
    void mnuInfoElement_Click();
    // Builds the preview and draws the drawing on that printer with the
    // preview's scale; false when nothing could be printed.
    bool imprimerSur(QPrinter& printer);
    PreviewForm* preview() const { return preview_; }
    Frm_InfoElement* infoElement() const { return info_; }

    // The boxes into the session before a command, the session's values
    // back into the boxes after it.
    void versSession();
    void depuisSession();
    // Runs a session command between the two.
    void commande(const std::function<void()>& f);
    // Fills the layer tree.
    void remplirCalques(const QList<QPair<QString, QString>>& noeuds);
    // The application's title used in the captions.
    static QString titre();

protected:
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void creerControles();
    void creerMenus();
    void connecter();
    void installerRappels();
    void appliquerVue();
    void dessinerCote(RenduDessin::Surface& s, int mode);
    void cote(double x, double y);
    void relacherOptions();
    void txtDTol_Validate();
    void TreeViewLayer_NodeClick(QTreeWidgetItem* item);
    double unitesParPixelX() const;
    double unitesParPixelY() const;

    // The window last applied to the picture's scale.
    DraftLine vueAppliquee_;
    bool vueValide_ = false;
    bool boutonTenu_ = false;
    bool coteEnCours_ = false;
    QPointer<PreviewForm> preview_;
    QPointer<Frm_InfoElement> info_;
    QScrollArea* defil_ = nullptr;
    QLabel* rapport_ = nullptr;
};
