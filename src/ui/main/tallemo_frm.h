#pragma once
// The main window: the 3D view (Pic), the library tree (TreeViewTOOL), the
// information frame (FrameOutil) with the detail tree and the property frames,
// the three bars that move the borders between them, the menus, the status
// bar, the help entries, the about box and the document viewer.
//
// Every caption comes from the numbered texts through Langue(). Menu entries
// whose commands are not part of the window yet are present and disabled; a
// command enables its entry when it connects it (action("name(index)")).
//
// Positions follow the design in twips (15 twips = 1 pixel) so that the
// layout arithmetic, the drag limits of the bars and the design sizes read as
// the window was drawn; every widget's twips rectangle is kept beside it so
// that nothing drifts by rounding.

#include <QHash>
#include <QList>
#include <QPair>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class ArbreCles;
class frmAbout;
class InterfaceQt;
class ParseBrowser;
class QAction;
class QGroupBox;
class QScrollArea;
class QLabel;
class QMenu;
class QPushButton;

class TALLEMO_FRM : public QMainWindow {
    Q_OBJECT
public:
    explicit TALLEMO_FRM(QWidget* parent = nullptr);
    ~TALLEMO_FRM() override;

    // The main window created last and still alive (nullptr when none).
    static TALLEMO_FRM* instance();

    // ---- Controls ----
    QWidget* Pic = nullptr;              // the 3D view
    QLabel* PictureCopie = nullptr;      // hidden; receives the pictures taken of the view
    QWidget* resize_shape_V = nullptr;   // horizontal bar
    QWidget* resize_shape_H = nullptr;   // vertical bar beside the library tree
    QWidget* resize_shape_H_2 = nullptr; // vertical bar inside the information frame
    ArbreCles* TreeViewTOOL = nullptr;
    ArbreCles* TreeViewDetail = nullptr;
    ArbreCles* TreeViewAssemblage = nullptr;
    QPushButton* ButtonCloseAssm = nullptr;
    QGroupBox* FrameOutil = nullptr;
    QGroupBox* FrameDetail = nullptr;
    // Fills FrameDetail; the four boxes below stand in it and scroll when
    // together they are taller or wider than the room the window gives.
    QScrollArea* DefilementDetail = nullptr;
    QGroupBox* FrameInfoBase = nullptr;
    QGroupBox* FrameParametresAvancee = nullptr;
    QGroupBox* FrameInfoAnnexe = nullptr;
    QGroupBox* FrameInfoTset = nullptr;

    // The two status panels: 1 the file being processed, 2 the message.
    QLabel* statusPanel(int panel) const;

    // The document viewer and the about box (made on first use, hidden).
    ParseBrowser* parseBrowser();
    frmAbout* aboutBox();

    // The first nodes, before any library is read: the library tree's root
    // and groups, the detail tree's root.
    void premiersNoeuds();
    // The detail tree's empty root alone.
    void premiersNoeudsDetail();

    // ---- Menus ----
    // A menu entry by its name ("mnuSauver", "Mnu_Import(12)"), nullptr when none.
    QAction* action(const QString& nom) const;
    // Enables each named entry and has it run its command; a name with no
    // entry is passed over.
    void connecterCommandes(std::initializer_list<std::pair<const char*, void (*)()>> commandes);
    // A menu (menu bar, sub-menu or pop-up) by its name, nullptr when none.
    QMenu* menu(const QString& nom) const;
    // Every menu entry's name, in creation order.
    QStringList nomsActions() const;

    // ---- Captions ----
    // Writes every caption, tool tip and box text of the caption table.
    void Langue();
    // Loads the texts of a language (MYLangId, lexicon) and re-captions.
    void changerLangue(int langId);
    // A control by name: the window's own, one registered below, or any child
    // widget of that name (the property frames' fields).
    QObject* controle(const QString& nom) const;
    // Registers a control that lives elsewhere (another window) for Langue.
    void enregistrerControle(const QString& nom, QObject* objet);

    // ---- Layout ----
    // The Resize handler: lays out every area from the bars and the window size.
    void Form_Resize();
    // Replaces the 3D view's widget (keeps its name, place and tool tip).
    void remplacerVue(QWidget* vue);
    // Places the detail frames: FrameInfoAnnexe below the frame above it,
    // FrameInfoTset in place of FrameInfoBase (start-up and after the panels
    // show or hide a frame).
    void placerCadresDetail();
    // Sizes the scrolled content of FrameDetail to the boxes it shows.
    void ajusterContenuDetail();
    // Paints the 3D view.
    void Pic_Paint();
    // The twips rectangle of a laid-out control.
    QRect twips(QWidget* w) const;
    // Pixel size of the view (each at least 1) and the zoom-fit references.
    int LargeurVue = 1;
    int HauteurVue = 1;
    int LargeurReferenceVue = 400;
    int HauteurReferenceVue = 40;

    // ---- Status bar, help, about ----
    // Only panel 2 reacts: opens error.log in the text editor of ProgramTexte.
    void StatusBarPrincipal_PanelDblClick(int panel);
    // The address of a help entry for a language ("" when it has none).
    static QString adresseAide(int index, int langId);
    void mnuAideEnLigne_Click(int index);
    void mnuApropos_Click();
    // How an external program is started (tests replace it): program, arguments.
    using Lanceur = std::function<bool(const QString&, const QStringList&)>;
    void definirLanceur(Lanceur lanceur);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The other windows first, then the closing question; a refusal keeps the window.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creerControles();
    void creerMenus();
    QAction* creerAction(const QString& nom);
    void placer(QWidget* w, const QRect& twips);
    void placerCadresProprietes();
    void placerVoletAssemblage(const QRect& zone);
    void barreRelachee(QWidget* barre);
    void appliquer(const QString& nom, int propriete, const QString& texte);
    // What the status bar and the detail tree show, told again in the
    // language just loaded: each text that ends with one of the given texts
    // of the previous language (with its number) takes the new text.
    void traduireAffichage(const QList<QPair<QString, int>>& anciens);

    QLabel* panelFile_ = nullptr;
    QLabel* panelMessage_ = nullptr;
    ParseBrowser* parseBrowser_ = nullptr;
    frmAbout* about_ = nullptr;
    InterfaceQt* interface_ = nullptr;
    QHash<QString, QAction*> actions_;
    QStringList ordreActions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QObject*> enregistres_;
    QHash<QWidget*, int> tags_;   // drag offsets of the bars (absent: no drag)
    Lanceur lanceur_;
};
