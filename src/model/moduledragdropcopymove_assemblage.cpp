#include "model/moduledragdropcopymove_assemblage.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_suppression.h"

namespace ModuleDragDropCopyMove {

namespace {

using Ressource::MyLoadResString;

constexpr int kBasicHolder = 1;
constexpr int kSpindle = 6;

// A drop that cannot be carried out because the state names nothing: the
// status line tells the user, the error log keeps it.
void journal(const QString& cause)
{
    const QString m =
        QStringLiteral("ERROR SubRoutine Deposer_Sur_Assemblage in Module ModuleDragDropCopyMove  ") + cause;
    ModuleGeneral::Message_Statut(m);
    if (!settings().CreateLogFile)
        ModuleGeneral::Ajouter_Journal(ModuleGeneral::LigneJournal(m));
}

void selectionner(ToolListe& lib, int a)
{
    lib.Sel_Assm = a;
    lib.Sel_Tool = 0;
    lib.Sel_Comp = 0;
}

bool oui(const QString& texte, ui::Icon icone, int titre)
{
    return ui::msgBox(texte, ui::Buttons::YesNo, icone, MyLoadResString(titre)) == ui::Answer::Yes;
}

// The cutter test of a component that goes next to the cutter. An assembly
// still without a cutter has nothing the component must fit.
bool outilCompatible(const Tool& t, int c)
{
    return t.CutterIndex == 0 || Assemblage::Compatibilite_Outil(t.CutterIndex, c);
}

void empiler(ToolListe& lib, Tool& t, int c)
{
    const float l = lib.Holders[c].Length;
    t.HolderList.append(c);
    t.NbHolder = t.HolderList.count();
    t.Length += l;
    t.LengthToolHolder += l;
}

void remplacer(ToolListe& lib, Tool& t, int p, int c)
{
    const float ancien = lib.Holders.get(t.HolderList[p]).Length;
    const float nouveau = lib.Holders[c].Length;
    t.Length = t.Length - ancien + nouveau;
    t.LengthToolHolder = t.LengthToolHolder - ancien + nouveau;
    t.HolderList[p] = c;
}

// The basic holder on top of the stack replaced by c. The assembly takes the
// new gauge length, or on the user's choice keeps its length and lets the
// cutter's projection absorb the difference. False when the user refused.
bool remplacerPorteOutilBase(ToolListe& lib, Tool& t, int c)
{
    const int n = t.HolderList.count();
    const float ancien = lib.Holders.get(t.HolderList[n]).Length;
    const float nouveau = lib.Holders[c].Length;
    const QString unite = t.Unit.isEmpty() ? QStringLiteral("mm") : t.Unit;
    const float l0 = t.Length;
    const float l1 = l0 - ancien + nouveau;

    bool garderLongueur = false;
    if (l1 != l0) {
        const QString question = MyLoadResString(9040) + QLatin1Char(' ') + t.Ident + QLatin1Char(' ') +
                                 MyLoadResString(9041) + QLatin1Char(' ') + Texte_Longueur(l0) + QLatin1Char(' ') +
                                 unite + QLatin1Char('\n') + MyLoadResString(9042) + QLatin1Char('\n') +
                                 MyLoadResString(9043) + QLatin1Char(' ') + Texte_Longueur(l1) + QLatin1Char(' ') +
                                 unite + QStringLiteral("\n\n") + MyLoadResString(9044);
        garderLongueur = !oui(question, ui::Icon::Critical, 9045);
    }
    if (garderLongueur) {
        const float delta = ancien - nouveau;
        const float projection = t.LengthOutPut + delta;
        const Cutter& outil = lib.Cutters.get(t.CutterIndex);
        if (outil.CutEdgeLen > projection || outil.TotalLen < projection) {
            const QString question = MyLoadResString(9046) + QLatin1Char(' ') + t.Ident + QLatin1Char(' ') +
                                     MyLoadResString(9041) + QLatin1Char(' ') + Texte_Longueur(delta) +
                                     QLatin1Char(' ') + unite + QLatin1Char('\n') + MyLoadResString(9048) +
                                     QStringLiteral("\n\n") + MyLoadResString(9049);
            if (!oui(question, ui::Icon::Critical, 9050))
                return false;
        }
    } else {
        t.Length = l1;
    }
    t.LengthToolHolder = t.LengthToolHolder - ancien + nouveau;
    t.HolderList[n] = c;
    t.LengthOutPut = t.Length - t.LengthToolHolder;
    return true;
}

// A component dropped on the stack at position p. False when nothing changed.
bool deposerComposant(ToolListe& lib, Tool& t, int c, int p)
{
    const int n = t.HolderList.count();
    if (n == 0) {
        empiler(lib, t, c);
        return true;
    }
    if (p > n) {
        journal(QStringLiteral("position ") + QString::number(p) + QStringLiteral(" beyond the ") +
                QString::number(n) + QStringLiteral(" components of ") + t.Ident);
        return false;
    }
    if (p < 0) {
        // The assembly's own node holds no connection to test against: tell
        // where the drop goes instead (on the top component to add above it).
        ui::msgBox(MyLoadResString(1305) + QLatin1Char('\n') +
                   MyLoadResString(19985).arg(lib.Holders.get(t.HolderList[n]).Ident));
        return false;
    }
    if (p > 1 && p < n) {
        if (!Assemblage::Compatibilite_Composant(c, t.HolderList[p + 1]) ||
            !Assemblage::Compatibilite_Composant(t.HolderList[p - 1], c))
            return false;
        remplacer(lib, t, p, c);
        return true;
    }
    if (p == 1 && n > 1) {
        if (!outilCompatible(t, c) || !Assemblage::Compatibilite_Composant(c, t.HolderList[2]))
            return false;
        remplacer(lib, t, 1, c);
        return true;
    }

    // On the cutter (p = 0) or on the top component (p = n).
    const int haut = t.HolderList[n];
    if (lib.Holders.get(haut).NumTyp != kBasicHolder || lib.Holders[c].NumTyp == kSpindle) {
        if (!Assemblage::Compatibilite_Composant(haut, c))
            return false;
        empiler(lib, t, c);
        return true;
    }
    // Whatever replaces a basic holder must fit what the basic holder held.
    if (n == 1 ? !outilCompatible(t, c) : !Assemblage::Compatibilite_Composant(t.HolderList[n - 1], c))
        return false;
    return remplacerPorteOutilBase(lib, t, c);
}

bool deposer(const QString& cle)
{
    ToolListe& lib = model::library();
    const int a = IdAssemblageEdite();
    if (!lib.Tools.valid(a)) {
        journal(QStringLiteral("no assembly ") + QString::number(a));
        return false;
    }

    int numero = 0;
    const int genre = Genre_Cle(cle, &numero);
    int element = 0;
    switch (genre) {
    case 1: element = lib.holderAtPosition(numero); break;
    case 2: element = lib.cutterAtPosition(numero); break;
    case 3: element = lib.Tools.valid(numero) ? numero : 0; break;
    default: break;
    }
    if (genre != 0 && element == 0) {
        journal(cle + QStringLiteral(" names no element"));
        return false;
    }

    Tool& t = lib.Tools[a];

    if (PositionInsertion() > 0) {
        // Only a component goes in at the marked position, without a test:
        // the library tree offered only what fits there.
        if (genre != 1) {
            selectionner(lib, a);
            return false;
        }
        const int position = PositionInsertion();
        if (position > t.HolderList.count() + 1) {
            // The mark outlived the component it stood on.
            journal(QStringLiteral("insertion position ") + QString::number(position) + QStringLiteral(" beyond ") +
                    t.Ident);
            PositionInsertion() = 0;
            return false;
        }
        const float l = lib.Holders[element].Length;
        t.HolderList.insert(position, element);
        t.NbHolder = t.HolderList.count();
        t.Length += l;
        t.LengthToolHolder += l;
        PositionInsertion() = 0;
        selectionner(lib, a);
        return true;
    }

    bool change = false;
    switch (genre) {
    case 2: {
        const Cutter& outil = lib.Cutters[element];
        t.CutterIndex = element;
        t.Ident = outil.Ident;
        if (t.Length == 0)
            t.Length = outil.Length;
        else
            t.Length = t.Length - t.LengthOutPut + outil.Length;
        t.LengthOutPut = outil.Length;
        t.NumType = outil.NumType;
        change = true;
        Assemblage::Filtrer_Elements_Assemblage();
        break;
    }
    case 3: {
        const Tool& source = lib.Tools[element];
        const QString question = MyLoadResString(9035) + QLatin1Char(' ') + t.Ident + QLatin1Char(' ') +
                                 MyLoadResString(9036) + QLatin1Char(' ') + source.Ident + QLatin1Char('\n') +
                                 MyLoadResString(9031);
        if (!oui(question, ui::Icon::Question, 9037))
            return false;
        // The structure is borrowed; the assembly stays itself: its name and
        // its unique id (two elements must never share one).
        const QString ident = t.Ident;
        const QString uid = t.UID;
        t = Tool(source);
        t.Ident = ident;
        t.UID = uid;
        change = true;
        Assemblage::Filtrer_Elements_Assemblage();
        break;
    }
    case 1:
        if (!deposerComposant(lib, t, element, IdComposantAssemblage()))
            return false;
        change = true;
        Assemblage::Filtrer_Elements_Assemblage();
        break;
    default: break;
    }
    selectionner(lib, a);
    return change;
}

} // namespace

QString Texte_Longueur(float valeur)
{
    QString s = vb::CStr(valeur);
    if (!s.contains(QLatin1Char('E')))
        return s;
    // Beyond the run-time's plain range: written out in full.
    s = QString::number(double(valeur), 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

bool Deposer_Sur_Assemblage(const QString& cleGlissee)
{
    try {
        return deposer(cleGlissee);
    } catch (const vb::RuntimeError& e) {
        journal(QString::number(e.number()) + QLatin1Char('-') + e.description());
    }
    return false;
}

} // namespace ModuleDragDropCopyMove
