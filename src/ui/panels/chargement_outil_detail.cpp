/*
 * Fills the detail frames and the parts tree from the library's four selection fields.
 * Detail_Outil is the way in: afficher hides what the last element left, checks the indexes, then
 * runs a branch for each positive field. The component and tool branches set which boxes show and
 * note their values in a Commun, which queueCommune writes out at the end; the pocket branch fills
 * its own frame directly. Frames and tree callbacks come from installerPanneaux, and before that
 * Detail_Outil does nothing. A text print of the selection, kept at each fill, tells later whether
 * the panels still match the library.
 */
#include "ui/panels/chargement_outil_detail.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/assemblage.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/parametres_outil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace Chargement_outil {

namespace {

// Borrowed, not deleted here, and null until installerPanneaux runs. The helpers below use it
// without a test because the public functions test it before calling them.
panneaux::FrameDetail* g_cadres = nullptr;
// Any of these callbacks may be empty, so each is tested before it is called.
ArbreDetail g_arbre;

void montrer(QWidget* w, bool oui) { w->setVisible(oui); }
// A field and its label are shown or hidden together.
void montrerChamp(QWidget* champ, QWidget* etiquette, bool oui)
{
    champ->setVisible(oui);
    etiquette->setVisible(oui);
}
// The enabled state goes to the field alone; the label follows only the visibility.
void montrerChamp(QWidget* champ, QWidget* etiquette, bool oui, bool actif)
{
    montrerChamp(champ, etiquette, oui);
    champ->setEnabled(actif);
}

// The three-state coolant box: 0 off, 1 on, 2 and any other code partly.
void cocherArrosage(QCheckBox* c, int code)
{
    c->setCheckState(code == 0 ? Qt::Unchecked : code == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

// A position outside the list clears the choice instead of keeping the previous element's entry:
// with 4 entries, 3 picks the last one, while 4 or -1 picks none.
void choisir(QComboBox* c, int position)
{
    c->setCurrentIndex(position >= 0 && position < c->count() ? position : -1);
}

// What the branches note for the common tail.
struct Commun {
    QString type;
    int codeType = -1;      // tool type code (cutter or assembly's cutter), -1 = none
    int sousType = 0;
    QString dent, idn, nom, numero, dossier, remarque, connexionSup, connexionInf, fichierOriginal;
    // Held in millimetres whatever the element's unit; queueCommune converts them for display.
    double longueur = 0, diametre = 0, diametreQueue = 0, coupe = 0, utile = 0, totale = 0, sortie = 0;
    // The branches only ever OR into this flag, so one inch element among those shown is enough to
    // display every length in inches.
    bool pouce = false;
};

// Moves the annex frame 50 twips below the bottom of the reference: top 1200 and height 800 put it
// at 2050. The reference must already have its final height, or the annex is placed against the
// old one.
void placerAnnexeSous(const panneaux::Cadre& reference)
{
    g_cadres->annexe.definirHaut(reference.haut() + reference.hauteur() + 50);
}

void viderArbre()
{
    if (g_arbre.vider) g_arbre.vider();
}

void ajouterNoeud(const QString& parent, const QString& cle, const QString& texte, const QString& image)
{
    if (g_arbre.ajouter) g_arbre.ajouter(parent, cle, texte, image);
}

// Nothing shown: the state of an empty selection.
void toutCacher()
{
    auto& c = *g_cadres;
    c.base.montrer(false);
    c.avancee.montrer(false);
    c.annexe.montrer(false);
    c.tset.montrer(false);
}

// The selection indexes that point outside their arrays, as a text; empty
// when every positive index is a real element.
QString selectionHorsLimites(const ToolListe& lib)
{
    // Selections are tested with valid and only when positive, as zero means nothing selected. The
    // cutter and stack entries are tested with inRange instead, because slot 0 is a legitimate
    // value there.
    QStringList mauvais;
    if (lib.Sel_Comp > 0 && !lib.Holders.valid(lib.Sel_Comp)) mauvais << QStringLiteral("Sel_Comp=%1").arg(lib.Sel_Comp);
    if (lib.Sel_Tool > 0 && !lib.Cutters.valid(lib.Sel_Tool)) mauvais << QStringLiteral("Sel_Tool=%1").arg(lib.Sel_Tool);
    if (lib.Sel_Assm > 0 && !lib.Tools.valid(lib.Sel_Assm)) mauvais << QStringLiteral("Sel_Assm=%1").arg(lib.Sel_Assm);
    if (lib.Sel_Tset > 0 && !lib.Tsets.valid(lib.Sel_Tset)) mauvais << QStringLiteral("Sel_Tset=%1").arg(lib.Sel_Tset);
    if (lib.Sel_Assm > 0 && lib.Tools.valid(lib.Sel_Assm)) {
        const Tool& t = lib.Tools[lib.Sel_Assm];
        if (!lib.Cutters.inRange(t.CutterIndex)) mauvais << QStringLiteral("CutterIndex=%1").arg(t.CutterIndex);
        // A stack position of 0 is a component a file named but did not hold:
        // it reads the empty component, as every other user of the stack does.
        for (int i = 1; i <= t.NbHolder; ++i)
            if (!t.HolderList.valid(i) || !lib.Holders.inRange(t.HolderList[i])) {
                // The text gives the position in the stack, not the holder index found there, and
                // the first bad position ends the search.
                mauvais << QStringLiteral("HolderList(%1)").arg(i);
                break;
            }
    }
    return mauvais.join(QLatin1Char(' '));
}

// The cutter's advanced frame, or the turning dialog for a turning tool.
void parametresOuTournage(const Cutter& c, int index)
{
    // For TypeTool 2 Detail_Parametres_Outil is not run, so the advanced frame stays hidden as
    // afficher left it and the annex keeps its place.
    if (c.TypeTool == 2) {
        if (crochets().dialogueTournage) crochets().dialogueTournage(index);
    } else {
        Detail_Parametres_Outil(c);
    }
}

// Expects Sel_Comp to have passed selectionHorsLimites, since it indexes Holders directly. Boxes
// that have no meaning for a holder are hidden here, and their values are zeroed in the Commun
// further down.
void brancheComposant(const ToolListe& lib, int mode, Commun& k)
{
    auto& b = g_cadres->base;
    const Holder& h = lib.Holders[lib.Sel_Comp];
    b.montrer(true);
    g_cadres->annexe.montrer(true);
    montrer(b.Command_Magic, true);
    // Runs before the tooth count is hidden below, and also places the annex frame, whose position
    // depends on whether advanced parameters are displayed.
    Detail_Composant(h);
    montrerChamp(b.TextNum, b.LabelNum, false);
    b.TextDiametre->setEnabled(false);
    montrerChamp(b.TextDiametreQueue, b.LabelDiametreQueue, false, false);
    montrerChamp(b.TextCutEdgeLen, b.LblCutEdgeLen, false, false);
    montrerChamp(b.TextUseableLen, b.LblUseableLen, false, false);
    montrerChamp(b.TextTotalLength, b.LabelTotalLength, true);
    montrerChamp(b.TextOutputLength, b.LabelOutputLength, false);
    b.TextConnexionSup->setEnabled(true);
    montrerChamp(b.TextConnexionInf, b.LabelConnexionInf, true);
    montrerChamp(g_cadres->avancee.TextDent, g_cadres->avancee.LabelDent, false, false);
    montrer(b.LabelIDN, true);

    k.type = AA_Module_Conversion::Texte_Type_Composant(h.NumTyp);
    k.codeType = -1;
    k.sousType = 0;
    k.idn = h.IDN;
    k.nom = h.Ident;
    k.numero.clear();
    k.dent.clear();
    k.dossier = h.OrigineFolder;
    k.remarque = h.Remark;
    k.connexionSup = h.CpUp.Name;
    k.connexionInf = h.CpDn.Name;
    k.fichierOriginal = h.OriginalFile;
    k.longueur = h.Length;
    k.totale = h.TotalLen;
    // Cleared explicitly because the same Commun passes through all the branches.
    k.diametre = k.diametreQueue = k.coupe = k.utile = k.sortie = 0;
    k.pouce = k.pouce || ParametresOutil::estPouce(h.Unit);
    // Mode -1 refills the boxes and leaves the parts tree alone; afficher skips the clearing in
    // the same case, so no second root is added.
    if (mode != -1) ajouterNoeud(QString(), QStringLiteral("Racine"), h.Ident, QStringLiteral("Comp_") + h.Type);
}

// What a cutter gives the common tail, shown alone or as an assembly's cutter.
void noterOutil(Commun& k, const Cutter& c)
{
    // Notes only what comes from the cutter in both uses. The caller then adds the identity, upper
    // connection, length and remark, taken from the cutter itself or from the assembly that
    // carries it.
    k.type = AA_Module_Conversion::Texte_Type_Outil(c.NumType);
    k.codeType = c.NumType;
    k.sousType = c.SubType;
    k.dent = vb::CStr(static_cast<long long>(c.EdgeNr));
    k.connexionInf.clear();
    k.fichierOriginal = c.OriginalFile;
    k.diametre = c.Diameter;
    k.diametreQueue = c.ShankDiam;
    k.coupe = c.CutEdgeLen;
    k.pouce = k.pouce || ParametresOutil::estPouce(c.Unit);
}

void brancheOutil(ToolListe& lib, int mode, Commun& k)
{
    auto& b = g_cadres->base;
    const Cutter& c = lib.Cutters[lib.Sel_Tool];
    b.montrer(true);
    g_cadres->annexe.montrer(true);
    // Recorded before parametresOuTournage, so the current index is already right when the turning
    // dialog hook is called.
    OutilTournageCourant() = lib.Sel_Tool;
    // The second magic button appears when the total length differs from the cutting edge length
    // plus the Y of the last profile point. With an edge of 20 and a last Y of 60, 80 is expected,
    // so a total of 75 shows the button. Without a profile it stays hidden, as afficher set it.
    if (c.NbProfil > 0 && c.Profil.valid(c.NbProfil)) {
        const float attendu = c.CutEdgeLen + c.Profil[c.NbProfil].Y;
        if (c.TotalLen != attendu) montrer(b.Command_Magic2, true);
    }
    montrer(b.LabelIDN, true);
    montrer(b.TextIDN, true);
    montrerChamp(b.TextNum, b.LabelNum, true);
    parametresOuTournage(c, lib.Sel_Tool);
    b.TextDiametre->setEnabled(true);
    montrerChamp(b.TextDiametreQueue, b.LabelDiametreQueue, true, true);
    montrerChamp(b.TextCutEdgeLen, b.LblCutEdgeLen, true, true);
    montrerChamp(b.TextUseableLen, b.LblUseableLen, true, true);
    montrerChamp(b.TextTotalLength, b.LabelTotalLength, true);
    montrerChamp(b.TextOutputLength, b.LabelOutputLength, false);
    b.TextConnexionSup->setEnabled(true);
    montrerChamp(b.TextConnexionInf, b.LabelConnexionInf, false);

    noterOutil(k, c);
    k.idn = c.IDN;
    k.nom = c.Ident;
    k.numero = vb::CStr(static_cast<long long>(c.Number));
    k.dossier = c.OrigineFolder;
    k.remarque = c.Remark;
    k.connexionSup = c.CpUp.Name;
    k.longueur = c.Length;
    k.utile = c.UseableLen;
    k.totale = c.TotalLen;
    k.sortie = 0;
    // A cutter with no type name gets the special cutter image, so the image key is never a bare
    // prefix.
    if (mode != -1)
        ajouterNoeud(QString(), QStringLiteral("Racine"), c.Ident,
                     c.Type.isEmpty() ? QStringLiteral("Tool_SPECIALCUTTER") : QStringLiteral("Tool_") + c.Type);
}

// An assembly mixes two sources: the dimensions of the edge and the type come from its cutter,
// while the identity, length, usable length and output length come from the assembly. Its total
// length box is hidden and the output length takes over.
void brancheAssemblage(ToolListe& lib, int mode, Commun& k)
{
    auto& b = g_cadres->base;
    Tool& t = lib.Tools[lib.Sel_Assm];
    const Cutter& c = lib.Cutters[t.CutterIndex]; // slot 0 = no cutter
    b.montrer(true);
    g_cadres->annexe.montrer(true);
    OutilTournageCourant() = t.CutterIndex;
    b.TextConnexionSup->setEnabled(false);
    parametresOuTournage(c, t.CutterIndex);
    montrerChamp(b.TextNum, b.LabelNum, true);
    montrer(b.LabelIDN, true);
    b.TextDiametre->setEnabled(true);
    // The shank diameter can be read but not changed from an assembly, unlike when the cutter is
    // selected alone.
    montrerChamp(b.TextDiametreQueue, b.LabelDiametreQueue, true, false);
    montrerChamp(b.TextCutEdgeLen, b.LblCutEdgeLen, true, true);
    montrerChamp(b.TextUseableLen, b.LblUseableLen, true, true);
    montrerChamp(b.TextTotalLength, b.LabelTotalLength, false);
    montrerChamp(b.TextOutputLength, b.LabelOutputLength, true);
    // Takes the ordinary text colour from the length box, so a colour given to the output length
    // earlier does not carry over to this assembly.
    QPalette p = b.TextOutputLength->palette();
    p.setColor(QPalette::Text, b.TextLength->palette().color(QPalette::Text));
    b.TextOutputLength->setPalette(p);
    montrerChamp(b.TextConnexionInf, b.LabelConnexionInf, false);
    // Forgets the length a pocket gave this assembly. branchePoche runs after this branch and sets
    // it again when a pocket with a nonzero L is selected.
    t.LengthTset = 0;

    noterOutil(k, c);
    k.idn = t.IDN;
    k.nom = t.Ident;
    k.numero = vb::CStr(static_cast<long long>(t.Number));
    k.dossier = t.OrigineFolder;
    k.remarque = t.Remark;
    // The upper connection of the whole is that of the last holder in the stack: with three
    // holders it is read from HolderList[3]. An assembly without holders has none.
    k.connexionSup = t.NbHolder > 0 ? lib.Holders[t.HolderList[t.NbHolder]].CpUp.Name : QString();
    k.longueur = t.Length;
    k.utile = t.UseableLen;
    k.totale = 0;
    k.sortie = t.LengthOutPut;

    if (mode != -1) {
        const QString racine = QStringLiteral("Racine");
        ajouterNoeud(QString(), racine, t.Ident,
                     c.NumType == 0 ? QStringLiteral("Assm_ONLYHOLDER") : QStringLiteral("Assm_") + c.Type);
        if (g_arbre.developper) g_arbre.developper(racine);
        // The cutter gets a node only when its type code lies in 1 to 38; code 0, the bare holder
        // case above, therefore adds no child.
        if (c.NumType >= 1 && c.NumType <= 38)
            ajouterNoeud(racine, QStringLiteral("Cutter"), c.Ident, QStringLiteral("Tool_") + c.Type);
        // The key carries the stack position, not the holder index. A holder whose type is outside
        // 1 to 6 is skipped without renumbering, so the keys may run Assm_1, Assm_3.
        for (int i = 1; i <= t.NbHolder; ++i) {
            const Holder& h = lib.Holders[t.HolderList[i]];
            if (h.NumTyp >= 1 && h.NumTyp <= 6)
                ajouterNoeud(racine, QStringLiteral("Assm_%1").arg(i), h.Ident, QStringLiteral("Comp_") + h.Type);
        }
    }
}

QString nombre(float v) { return vb::CStr(v); }
QString nombre(int v) { return vb::CStr(static_cast<long long>(v)); }

// Shows the pocket frame alone, then carries the pocket's link over to the assembly or cutter
// selection. It writes to the library as well as to the boxes.
void branchePoche(ToolListe& lib)
{
    auto& c = *g_cadres;
    c.base.montrer(false);
    c.annexe.montrer(false);
    c.avancee.montrer(false);
    c.tset.montrer(true);
    const int n = lib.Sel_Tset;
    Tset& p = lib.Tsets[n];
    // Called before the boxes are filled, so they show the pocket as this check leaves it.
    Assemblage::ValideExistanceTset(n);
    auto& f = c.tset;
    // The last argument decides whether the box is enabled; the numbers and measured geometry are
    // passed as false.
    auto remplirBoite = [](QLineEdit* e, const QString& texte, bool modifiable) {
        e->setText(texte);
        e->setEnabled(modifiable);
    };
    remplirBoite(f.TextNumTset, nombre(p.Number), false);
    remplirBoite(f.TextNomTset, p.Name, false);
    remplirBoite(f.TextNum_Tab, nombre(p.Adresse), false);
    remplirBoite(f.TextIdentTset, p.Ident, true);
    remplirBoite(f.TextFullPathTset, p.FullPath, true);
    remplirBoite(f.TextTimeTset, nombre(p.CURTIME), false);
    remplirBoite(f.TextRemarqueTset, p.DOC, true);
    remplirBoite(f.TextLTset, nombre(p.L), false);
    remplirBoite(f.TextRTset, nombre(p.R), false);
    remplirBoite(f.TextR2Test, nombre(p.R2), false);
    remplirBoite(f.TextDLTset, nombre(p.DL), false);
    remplirBoite(f.TextDRTset, nombre(p.DR), false);
    remplirBoite(f.TextJumeauTset, nombre(p.TwinNumber), true);
    remplirBoite(f.TextSpeedMeas, nombre(p.SpeedMeas), true);
    f.CheckMesureDiam[1]->setChecked(p.RadiusMeas != 0);
    f.CheckMesureDiam[2]->setChecked(p.LengthMeas != 0);
    remplirBoite(f.TextNTset, nombre(p.CUT), false);
    remplirBoite(f.TextAngleTset, nombre(p.T_ANGLE), false);
    remplirBoite(f.TextR_TipTset, nombre(p.R_TIP), false);
    remplirBoite(f.TextTangleTset, nombre(p.CH_ANGLE), false);

    // Correspondance tells which array Adresse points into: 2 for the assemblies, 1 for the
    // cutters. Any other value leaves both selections as they were.
    if (p.Correspondance == 2) {
        lib.Sel_Assm = p.Adresse;
        if (p.Adresse != 0) {
            // The pocket's own boxes are already filled at this point, so an unknown assembly
            // costs only the link: a status message is given and no assembly is selected.
            if (!lib.Tools.valid(p.Adresse)) {
                ModuleGeneral::Message_Statut(QStringLiteral("Poche %1 : assemblage %2 introuvable").arg(n).arg(p.Adresse));
                lib.Sel_Assm = 0;
                return;
            }
            Tool& t = lib.Tools[p.Adresse];
            // A length present in the pocket wins and goes to the assembly; otherwise the
            // assembly's length goes to the pocket. L = 152.3 sets LengthTset to 152.3, while L =
            // 0 with an assembly of 150 sets SettingLen to 150.
            if (p.L != 0)
                t.LengthTset = p.L;
            else
                p.SettingLen = t.Length;
        }
    } else if (p.Correspondance == 1) {
        lib.Sel_Tool = lib.Cutters.valid(p.Adresse) ? p.Adresse : 0;
    }
}

// Writes every value, even into boxes a branch has hidden, so no text of the previous element
// remains in them. Visibility is left to the branches except for the sub-type lists, the inch note
// and the original file.
void queueCommune(const Commun& k)
{
    auto& b = g_cadres->base;
    auto& x = g_cadres->annexe;
    b.TextType->setText(k.type);
    // Sub-type 0 normally means there is none and the list stays hidden. Type code 30 is the
    // exception: there 0 shows the list on its first entry.
    if (k.sousType != 0 || k.codeType == 30) {
        montrer(b.LabelSubType, true);
        montrer(b.ComboSubType, true);
        choisir(b.ComboSubType, k.sousType);
    }
    // For code 9 the tap list is shown even at sub-type 0.
    if (k.codeType == 9) {
        montrer(b.LabelSubTypeTap, true);
        montrer(b.ComboSubTypeTap, true);
        choisir(b.ComboSubTypeTap, k.sousType);
    }
    g_cadres->avancee.TextDent->setText(k.dent);
    b.TextIDN->setText(k.idn);
    b.TextName->setText(k.nom);
    b.TextNum->setText(k.numero);
    x.TextFolder->setText(k.dossier);
    x.TextRemarque->setPlainText(k.remarque);
    b.TextConnexionSup->setText(k.connexionSup);
    b.TextConnexionInf->setText(k.connexionInf);
    // Converts for display only, with three decimals in inches and two in millimetres: 12.7 is
    // written as 0.500 when the inch flag is set and as 12.70 otherwise.
    auto dimension = [&](QLineEdit* e, double v) {
        e->setText(k.pouce ? vb::Format(v / 25.4, QStringLiteral("0.000"))
                           : vb::FormatSingle(static_cast<float>(v), QStringLiteral("0.00")));
    };
    dimension(b.TextLength, k.longueur);
    dimension(b.TextDiametre, k.diametre);
    dimension(b.TextDiametreQueue, k.diametreQueue);
    dimension(b.TextCutEdgeLen, k.coupe);
    dimension(b.TextUseableLen, k.utile);
    dimension(b.TextTotalLength, k.totale);
    dimension(b.TextOutputLength, k.sortie);
    montrer(x.LabelInfo, k.pouce);
    x.TextOriginalFile->setText(k.fichierOriginal);
    montrer(x.TextOriginalFile, !k.fichierOriginal.isEmpty());
    montrer(x.LabelOriginalFile, !k.fichierOriginal.isEmpty());
}

// What the panels show of the selection: the four selection fields and the
// names of the elements (an assembly's parts included), as text.
QString empreinteSelection(const ToolListe& lib)
{
    // The first line holds the four indexes and each name follows on its own line, for example "0
    // 12 0 0" and then the cutter's name. Selection_Affichee_Meme_Element relies on this split.
    // Only names are included, so a changed dimension leaves the print equal.
    QString e = QStringLiteral("%1 %2 %3 %4").arg(lib.Sel_Comp).arg(lib.Sel_Tool).arg(lib.Sel_Assm).arg(lib.Sel_Tset);
    auto nom = [&e](const QString& n) { e += QLatin1Char('\n') + n; };
    // An index outside its array adds no name instead of raising, so the print can be taken before
    // the selection has been checked.
    if (lib.Sel_Comp > 0 && lib.Holders.valid(lib.Sel_Comp)) nom(lib.Holders[lib.Sel_Comp].Ident);
    if (lib.Sel_Tool > 0 && lib.Cutters.valid(lib.Sel_Tool)) nom(lib.Cutters[lib.Sel_Tool].Ident);
    if (lib.Sel_Tset > 0 && lib.Tsets.valid(lib.Sel_Tset)) nom(lib.Tsets[lib.Sel_Tset].Name);
    if (lib.Sel_Assm > 0 && lib.Tools.valid(lib.Sel_Assm)) {
        const Tool& t = lib.Tools[lib.Sel_Assm];
        nom(t.Ident);
        if (lib.Cutters.inRange(t.CutterIndex)) nom(lib.Cutters.get(t.CutterIndex).Ident);
        for (int i = 1; i <= t.NbHolder; ++i)
            if (t.HolderList.valid(i) && lib.Holders.inRange(t.HolderList[i]))
                nom(lib.Holders.get(t.HolderList[i]).Ident);
    }
    return e;
}

// The selection the panels were last filled with.
QString& empreinteAffichee()
{
    // Starts empty, which no real print can equal since the four indexes are always written; the
    // first comparison therefore reports a difference.
    static QString e;
    return e;
}

void afficher(int mode)
{
    auto& c = *g_cadres;
    // Stored before the early returns, so an empty or refused selection also counts as displayed
    // and is not reported as out of date again.
    empreinteAffichee() = empreinteSelection(model::library());
    auto& b = c.base;
    ToolListe& lib = model::library();
    // Zero unless a cutter or assembly branch sets it below, so an index from the previous
    // selection cannot linger.
    OutilTournageCourant() = 0;
    montrer(b.Command_Magic2, false);
    montrer(b.TextNum, false);
    c.avancee.montrer(false);
    c.annexe.montrer(false);
    c.tset.montrer(false);

    if (lib.Sel_Comp + lib.Sel_Assm + lib.Sel_Tool + lib.Sel_Tset <= 0) {
        b.montrer(false);
        // The parts of the element shown last go with it; a magazine table
        // or the files of an import stay on show.
        if (mode != -1 && g_arbre.contient && g_arbre.contient(QStringLiteral("Racine")))
            viderArbre();
        return;
    }
    // Must come before the branches, which index the arrays directly. A refused selection hides
    // all four frames and names the bad fields in the status bar.
    const QString horsLimites = selectionHorsLimites(lib);
    if (!horsLimites.isEmpty()) {
        toutCacher();
        ModuleGeneral::Message_Statut(QStringLiteral("Sélection hors limites : ") + horsLimites);
        return;
    }
    b.TextConnexionSup->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(b.Command_Magic), static_cast<QWidget*>(b.ComboSubType),
                       static_cast<QWidget*>(b.LabelSubType), static_cast<QWidget*>(b.ComboSubTypeTap),
                       static_cast<QWidget*>(b.LabelSubTypeTap)})
        montrer(w, false);
    if (mode != -1) viderArbre();

    Commun k;
    // The branches share one Commun and run in this order, so a later one overwrites the values of
    // an earlier one. The pocket comes last: the assembly or cutter it selects does not start its
    // own branch during this pass.
    if (lib.Sel_Comp > 0) brancheComposant(lib, mode, k);
    if (lib.Sel_Tool > 0) brancheOutil(lib, mode, k);
    if (lib.Sel_Assm > 0) brancheAssemblage(lib, mode, k);
    if (lib.Sel_Tset > 0) branchePoche(lib);
    // After a pocket alone the Commun still has its defaults, so the hidden boxes receive blanks
    // and zeros.
    queueCommune(k);
}

} // namespace

ArbreDetail arbreDetailSimple(QTreeWidget* arbre)
{
    ArbreDetail a;
    // Walks the whole tree and compares the key stored in the first column's user data; the first
    // match wins, so keys should be unique within the tree.
    auto trouver = [arbre](const QString& cle) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(arbre); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == cle) return *it;
        return nullptr;
    };
    // The callbacks hold the bare tree pointer, so the tree must outlive the ArbreDetail and any
    // copy of it.
    a.vider = [arbre] { arbre->clear(); };
    a.ajouter = [arbre, trouver](const QString& parent, const QString& cle, const QString& texte,
                                 const QString& image) {
        QTreeWidgetItem* item = nullptr;
        if (parent.isEmpty()) {
            item = new QTreeWidgetItem(arbre);
        } else {
            QTreeWidgetItem* p = trouver(parent);
            // A node whose parent key is unknown is dropped, so parents have to be added before
            // their children.
            if (!p) return;
            item = new QTreeWidgetItem(p);
        }
        item->setText(0, texte);
        item->setData(0, Qt::UserRole + 1, cle);
        // The image name is only stored as data here; no icon is set on the item.
        item->setData(0, Qt::UserRole + 2, image);
    };
    a.developper = [trouver](const QString& cle) {
        if (QTreeWidgetItem* i = trouver(cle)) i->setExpanded(true);
    };
    a.contient = [trouver](const QString& cle) { return trouver(cle) != nullptr; };
    return a;
}

Crochets& crochets()
{
    static Crochets c;
    return c;
}

// Takes no ownership of the frames; passing null turns the display functions off again.
void installerPanneaux(panneaux::FrameDetail* c, const ArbreDetail& arbre)
{
    g_cadres = c;
    g_arbre = arbre;
}

panneaux::FrameDetail* cadres() { return g_cadres; }

bool Affichage_A_Jour()
{
    // Without frames there is nothing to refresh, so the answer is yes.
    return !g_cadres || empreinteAffichee() == empreinteSelection(model::library());
}

bool Selection_Affichee_Meme_Element()
{
    // Compares the index line alone. After a rename this still answers true while Affichage_A_Jour
    // answers false.
    const QString e = empreinteAffichee();
    const QString maintenant = empreinteSelection(model::library());
    return e.section(QLatin1Char('\n'), 0, 0) == maintenant.section(QLatin1Char('\n'), 0, 0);
}

int& OutilTournageCourant()
{
    static int v = 0;
    return v;
}

// The step chosen for a stepped tool, counted from 1, with 0 for none. It survives from one
// display to the next, so a refill keeps the user's step.
int& EtageCourant()
{
    static int v = 0;
    return v;
}

void Detail_Outil(int mode)
{
    if (!g_cadres) return;
    try {
        afficher(mode);
    } catch (const vb::RuntimeError& e) {
        // Catches indexes that selectionHorsLimites does not look at. The frames are hidden
        // because the fill stopped halfway; any other runtime error opens a message box and leaves
        // them as they are.
        if (e.number() == vb::SubscriptOutOfRange) {
            toutCacher();
            ModuleGeneral::Message_Statut(QStringLiteral("Sélection hors limites : ") + e.description());
            return;
        }
        ui::current().messageBox(QStringLiteral("ERROR Subroutine Detail_Outil in Module Chargement_outil  ") +
                                     QString::number(e.number()) + QLatin1Char('-') + e.description(),
                                 ui::Buttons::Ok, ui::Icon::None, QString());
    }
}

void Detail_Composant(const Holder& h)
{
    if (!g_cadres) return;
    auto& a = g_cadres->avancee;
    // When advanced parameters are switched off, the frame stays hidden and the annex moves up
    // directly under the base frame.
    if (settings().AffichageAvancee) {
        a.montrer(true);
        // Only the coolant box remains visible for a component, so a low fixed height is enough.
        // It is set before the annex is placed because that position is computed from it.
        a.definirHauteur(800);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 a.TextAnglePlongee, a.LabelAnglePlongee, a.ComboStep, a.CommandStep_Plus, a.CommandConvStep,
                 a.LabelStep, a.LabelRotation, a.ComboRotation, a.LabelTypePas, a.ComboTypePas, a.ComboUsage,
                 a.LabelUsage, a.LabelSerie, a.ComboSerie, a.CheckPlaquette, a.CheckPilote, a.CheckRough})
            montrer(w, false);
        for (int n = 1; n <= 9; ++n) {
            montrer(a.LabelParamA[n], false);
            montrer(a.TextParamA[n], false);
        }
        montrer(a.CheckCooling, true);
        cocherArrosage(a.CheckCooling, h.Cooling);
        placerAnnexeSous(a);
    } else {
        placerAnnexeSous(g_cadres->base);
    }
}

// Works in two passes: a common state for all cutters, then the layout of the tool type, which may
// show or hide the same controls again. The order matters, as the type must have the last word.
void Detail_Parametres_Outil(const Cutter& c)
{
    if (!g_cadres) return;
    auto& a = g_cadres->avancee;
    if (!settings().AffichageAvancee) {
        placerAnnexeSous(g_cadres->base);
        return;
    }
    using namespace ParametresOutil;
    // Common part.
    montrer(a.TextDent, true);
    a.TextDent->setEnabled(true);
    montrer(a.LabelDent, true);
    a.montrer(true);
    montrer(a.LabelRotation, true);
    montrer(a.ComboRotation, true);
    montrer(a.TextAnglePlongee, true);
    montrer(a.LabelAnglePlongee, true);
    a.TextAnglePlongee->setText(vb::CStr(c.PlungeAng));
    // The entry is searched by its caption, so the list must be filled in the current language; a
    // caption that is not found clears the choice.
    if (c.RotDir == QLatin1String("R"))
        a.ComboRotation->setCurrentIndex(a.ComboRotation->findText(Ressource::MyLoadResString(3301)));
    else if (c.RotDir == QLatin1String("L"))
        a.ComboRotation->setCurrentIndex(a.ComboRotation->findText(Ressource::MyLoadResString(3300)));
    // All nine are hidden first and the loop at the end shows the ones this cutter uses, so a tool
    // with fewer parameters does not inherit boxes from the one before.
    for (int n = 1; n <= 9; ++n) {
        montrer(a.LabelParamA[n], false);
        montrer(a.TextParamA[n], false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{a.LabelTypePas, a.ComboTypePas, a.ComboUsage, a.LabelUsage,
                                                      a.CheckPilote, a.CheckRough})
        montrer(w, false);
    montrer(a.LabelSerie, true);
    montrer(a.ComboSerie, true);
    montrer(a.CheckPlaquette, true);
    choisir(a.ComboSerie, c.Series);
    cocherArrosage(a.CheckCooling, c.Cooling);
    if (c.EdgeType == 0 || c.EdgeType == 1) a.CheckPlaquette->setChecked(c.EdgeType == 1);
    if (c.NumType != 13)
        for (QWidget* w : std::initializer_list<QWidget*>{a.ComboStep, a.LabelStep, a.CommandStep_Plus, a.CommandConvStep})
            montrer(w, false);
    if (c.TypeTool >= 1) {
        montrer(a.TextAnglePlongee, false);
        montrer(a.LabelAnglePlongee, false);
    }
    a.CheckRough->setChecked(c.Rough != 0);

    // Per-type layout.
    const Disposition& d = disposition(c.NumType);
    // A negative height in the layout keeps the frame's current height.
    if (d.hauteur >= 0) a.definirHauteur(d.hauteur);
    // The extras are independent bits, so one tool type can combine several of these blocks.
    if (d.extras & PlongeeCachee) {
        montrer(a.TextAnglePlongee, false);
        montrer(a.LabelAnglePlongee, false);
    }
    if (d.extras & Utilisation) {
        montrer(a.ComboUsage, true);
        montrer(a.LabelUsage, true);
        choisir(a.ComboUsage, positionUsage(c.Usage));
    }
    if (d.extras & Filetage) {
        montrer(a.ComboTypePas, true);
        montrer(a.LabelTypePas, true);
        a.ComboTypePas->setCurrentIndex(a.ComboTypePas->findText(AA_Module_Conversion::Texte_Type_Pas(c.ThreadType)));
    }
    if (d.extras & Ebauche) montrer(a.CheckRough, true);
    if (d.extras & Pilote) {
        montrer(a.CheckPilote, true);
        a.CheckPilote->setChecked(c.Pilote != 0);
    }
    if (d.extras & DentCachee) {
        montrer(a.TextDent, false);
        montrer(a.LabelDent, false);
    }
    if (d.extras & CadreCache) a.montrer(false);

    // A copy, because a stepped tool replaces the list below while the layout itself is constant.
    std::vector<Parametre> params = d.parametres;
    int etage = 0;
    if (d.extras & Etages) {
        if (c.StepNR > 0) {
            montrer(a.ComboStep, true);
            montrer(a.LabelStep, true);
            montrer(a.CommandStep_Plus, true);
            montrer(a.CommandConvStep, false);
            a.ComboStep->clear();
            for (int i = 1; i <= c.StepNR; ++i)
                a.ComboStep->addItem(Ressource::MyLoadResString(3207) + QString::number(i));
            // The remembered step may belong to another tool: step 4 on a cutter with 2 steps
            // falls back to 0, none chosen.
            if (EtageCourant() > c.StepNR) EtageCourant() = 0;
            // Steps count from 1 and list entries from 0, so step 3 selects entry 2. The explicit
            // -1 is needed because a combo box selects its first entry by itself when items are
            // added to an empty list.
            if (EtageCourant() > 0) a.ComboStep->setCurrentIndex(EtageCourant() - 1);
            else a.ComboStep->setCurrentIndex(-1);
        } else {
            // A cutter without steps is offered only the conversion button.
            montrer(a.CommandConvStep, true);
            montrer(a.CommandStep_Plus, false);
            montrer(a.ComboStep, false);
            montrer(a.LabelStep, false);
        }
        etage = EtageCourant();
        params = parametresEtages(c, etage);
    }
    for (const Parametre& p : params) {
        // The control arrays have slots 0 to 9 with slot 0 unused and null, so a number outside 1
        // to 9 must not reach them.
        if (p.numero < 1 || p.numero > 9) continue;
        montrer(a.LabelParamA[p.numero], true);
        montrer(a.TextParamA[p.numero], true);
        a.LabelParamA[p.numero]->setText(Ressource::MyLoadResString(p.legende));
        a.TextParamA[p.numero]->setToolTip(Ressource::MyLoadResString(p.infobulle));
        a.TextParamA[p.numero]->setText(texteParametre(c, p, etage));
    }
    // Comes last because the layout may have changed the frame's height.
    placerAnnexeSous(a);
}

QString Message_Erreur_Selection()
{
    // The assembly's message comes first, then the cutter's, then the component's; an empty one
    // passes on to the next. A selected pocket is not consulted.
    const ToolListe& lib = model::library();
    if (lib.Sel_Assm > 0 && !lib.Tools.get(lib.Sel_Assm).Error_Msg.isEmpty()) return lib.Tools.get(lib.Sel_Assm).Error_Msg;
    if (lib.Sel_Tool > 0 && !lib.Cutters.get(lib.Sel_Tool).Error_Msg.isEmpty())
        return lib.Cutters.get(lib.Sel_Tool).Error_Msg;
    if (lib.Sel_Comp > 0) return lib.Holders.get(lib.Sel_Comp).Error_Msg;
    return QString();
}

} // namespace Chargement_outil
