// The structural commands of the gamme grid.

#include "gammes/commandesgamme.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "gammes/choixoperation.h"
#include "gammes/gestgammes.h"

namespace GestGammes {

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

// A marker is recognised by the exact text of column 0, not by the row's type. The empty result
// doubles as "no marker" in Ajouter_Operation.
QString marqueur(const GrilleGamme& g, int r)
{
    const QString c0 = g.texte(r, ColId);
    return (c0 == QLatin1String("PH") || c0 == QLatin1String("OP")) ? c0 : QString();
}

// The number after the first blank of a text ("Phase 2" gives 2).
int numeroApresBlanc(const QString& texte)
{
    return vb::CInt(vb::Val(Fonction::Texte_Apres_Premier(texte, QStringLiteral(" "))));
}

// Used on operation keys, where the number is the last word, so it still works if text 14202
// itself holds blanks.
int numeroApresDernierBlanc(const QString& texte)
{
    return vb::CInt(vb::Val(Fonction::Texte_Apres_Dernier(texte, QStringLiteral(" "))));
}

LigneGrille ligneMarqueur(const QString& m)
{
    LigneGrille l;
    l.Type = TypeLigne::Marqueur;
    l.Cellules[ColId] = m;
    return l;
}

} // namespace

// ---- Rows ----------------------------------------------------------------------------------

int Ligne_De_Cle(const GrilleGamme& grille, const QString& cle)
{
    // An operation key is text 14202, a blank and the operation's number,
    // whatever the length of that text in the language shown.
    const QString tete = T(14202) + QLatin1Char(' ');
    // With "Op" as text 14202, the key "Op 12" gives "12", which is what an operation row shows in
    // column 0. A phase key is compared whole. The number stays empty for other keys, and the test
    // below then keeps it from matching rows whose column 0 is blank.
    const QString numero = cle.startsWith(tete) ? cle.mid(tete.size()).trimmed() : QString();
    // Row 0 holds the titles and the last row is the empty one, so neither can be found and 0 is
    // free to mean "not found".
    for (int r = 1; r < grille.rowCount() - 1; ++r) {
        const QString c0 = grille.texte(r, ColId);
        if (c0 == cle || (!numero.isEmpty() && c0 == numero))
            return r;
    }
    return 0;
}

// The first word of column 0 must be text 14200, which therefore has to be a single word. The test
// for an empty text prevents blank rows from passing as phases when the resource is empty.
bool Est_Ligne_Phase(const GrilleGamme& grille, int r)
{
    const QString phase = T(14200);
    return !phase.isEmpty() &&
           Fonction::Texte_Avant_Premier(grille.texte(r, ColId), QStringLiteral(" ")).trimmed() == phase;
}

bool Est_Ligne_Numero(const GrilleGamme& grille, int r)
{
    return !Est_Ligne_Phase(grille, r) &&
           vb::IsNumeric(Fonction::Texte_Avant_Premier(grille.texte(r, ColId), QStringLiteral(" ")));
}

// Cutting at the last colon allows a colon inside the phase's name: "Phase 2 : Tour" gives "Tour",
// and so does "Phase 2 : A : Tour".
QString Machine_Ligne(const GrilleGamme& grille, int r)
{
    return Fonction::Texte_Apres_Dernier(grille.texte(r, ColName), QStringLiteral(":")).trimmed();
}

// Adds r to the operation numbers and s to the phase numbers, down to the last filled row. It
// starts at row q itself, or just after it when operationsSeules is set, in which case phase rows
// are left alone. Callers insert or delete rows first, so q is a position in the grid after the
// change.
void Renumeroter_Lignes(GrilleGamme& grille, bool operationsSeules, int q, int r, int s)
{
    const int fin = grille.rowCount() - 2;
    for (int i = operationsSeules ? q + 1 : q; i <= fin; ++i) {
        if (i < 1)
            continue;
        const QString c0 = grille.texte(i, ColId);
        if (Est_Ligne_Phase(grille, i)) {
            if (!operationsSeules) {
                const int avant = numeroApresBlanc(c0);
                const int n = avant + s;
                grille.setTexte(i, ColId, T(14200) + QLatin1Char(' ') + QString::number(n));
                // A phase still under the name it was given by number follows
                // its number, as a fresh display names an unnamed phase.
                const QString nomParDefaut = T(14002) + QLatin1Char(' ') + QString::number(avant);
                const QString nom = grille.texte(i, ColName);
                const QString separateur = QStringLiteral(" : ");
                // The separator is part of the test so that "Phase 1" doesn't match "Phase 12 :
                // Tour". With s = 1, "Phase 2 : Tour" becomes "Phase 3 : Tour", while a name given
                // by the user is kept.
                if (s != 0 && (nom == nomParDefaut || nom.startsWith(nomParDefaut + separateur)))
                    grille.setTexte(i, ColName, T(14002) + QLatin1Char(' ') + QString::number(n) +
                                                    nom.mid(nomParDefaut.size()));
            }
        } else if (vb::IsNumeric(c0)) {
            grille.setTexte(i, ColId, Texte_Decimal(float(vb::Val(c0) + r)));
        }
    }
}

void Ajout_Ligne_Phase(GrilleGamme& grille, int p, int q, const QString& nom, const QString& groupe, int ligne)
{
    LigneGrille l;
    l.Type = TypeLigne::Phase;
    l.Cellules[ColId] = T(14200) + QLatin1Char(' ') + QString::number(q);
    l.Cellules[ColName] = nom + QStringLiteral(" : ") + groupe;
    l.PhaseLigne.Id = qint16(q);
    l.PhaseLigne.Name = nom;
    l.PhaseLigne.Machine = groupe;
    // Without a given row the phase goes to the end: p operations and q - 1 phases lie above it.
    // For 5 operations and a second phase, rows 1 to 6 are taken and 5 + 2 = 7 is next. This holds
    // as long as the counters match the rows.
    grille.inserer(ligne > 0 ? ligne : p + q, l);
}

void Export_Operation(GrilleGamme& grille, int n, int q, int ligne)
{
    try {
        using namespace Module_Affichage_Gamme;
        const SelectionOperation& s = selection();
        // Refuses the title row and positions beyond the grid before anything is inserted.
        if (s.LigneChoix < 1 || s.LigneChoix >= s.GridChoix.size())
            vb::Raise(vb::SubscriptOutOfRange);
        const QStringList choix = s.GridChoix[s.LigneChoix];
        auto col = [&](int c) { return c < choix.size() ? choix[c] : QString(); };
        const QString o = s.CBOperation.Texte;
        const QString f = Reference_Operation(o);
        float t = vb::CSng(vb::Val(col(6)));
        float e = vb::CSng(vb::Val(col(7)));
        // A tolerance of 0 means the set gives none. Tolerance and allowance are then replaced
        // together by the settings, roughing ones for a reference of type "E" and finishing ones
        // for the others, even if the set had an allowance. With no known reference both stay as
        // read.
        if (t == 0 && !f.isEmpty()) {
            const int i = Index_Reference(f);
            if (i > 0) {
                const Settings& reglages = settings();
                if (config().References[i].TypeOperation == QLatin1String("E")) {
                    t = reglages.TolEbauche;
                    e = reglages.SurepEbauche;
                } else {
                    t = reglages.TolFinition;
                    e = reglages.SurepFinition;
                }
            }
        }
        const QString nom = Nom_Operation(settings().NomOperationFAO, n, o, choix, s.CBTypeOutil.Texte);
        LigneGrille l;
        l.Type = TypeLigne::Operation;
        // The order is that of the gamme grid's columns. From column 12 to 21 the cell comes from
        // the choice column four places lower, so 12 takes column 8; the last five columns start
        // empty.
        l.Cellules = QStringList{QString::number(n), nom, o, f, col(1), s.CBTypeOutil.Texte, col(3), col(4), col(5),
                                 s.CBSerie.Texte, Texte_Decimal(t), Texte_Decimal(e), col(8), col(9), col(10),
                                 col(11), col(12), col(13), col(14), col(15), col(16), col(17), QString(), QString(),
                                 QString(), QString(), QString()};
        // Same reckoning as for a phase: n - 1 operations and q phases lie above, so the sixth
        // operation in two phases goes to row 6 + 2 = 8.
        const int r = ligne > 0 ? ligne : n + q;
        grille.inserer(r, l);
        // The record behind the row: what the cells say, and the cutting
        // data's material and group, which the grid does not show.
        OperationGamme op = grille.operation(r);
        op.MatiereOp = s.FiltreMatiere;
        op.GroupeOp = s.CBGroupe.Texte;
        grille.ligne(r).Operation = op;
    } catch (const std::exception&) {
        ModuleGeneral::Message_Statut(QStringLiteral("Subroutine Export_Operation module GestGammes"));
        // Thrown again so that Ajouter_Operation stops here and doesn't renumber for a row that
        // was not inserted.
        throw;
    }
}

// Run by the commands below before they change the record by position, so that it agrees with the
// grid's rows.
void Gamme_Depuis_Grille(const GrilleGamme& grille)
{
    Phases_De_Grille(grille, GammeCourante());
}

// ---- Commands ------------------------------------------------------------------------------

bool CommandesGamme::Presse_Papier_Plein()
{
    // The name alone tells whether something was copied; Coller_Operation empties the clipboard by
    // clearing it.
    return !OperationCopiee().Name.isEmpty();
}

// Closes a command that changed the grid. Both hooks are optional.
void CommandesGamme::fin()
{
    if (reconstruireArbre)
        reconstruireArbre();
    if (marquerModifie)
        marquerModifie();
}

// Counts phase rows from the top, whatever number they show: if the phases are numbered 1 and 3,
// the row of phase 3 gives 2. A row that is no phase gives 0.
int CommandesGamme::positionPhase(int ligne) const
{
    int n = 0;
    for (int r = 1; r <= ligne && r < grille_.rowCount() - 1; ++r)
        if (Est_Ligne_Phase(grille_, r))
            ++n;
    return (ligne >= 1 && Est_Ligne_Phase(grille_, ligne)) ? n : 0;
}

int CommandesGamme::phaseAuDessus(int ligne) const
{
    for (int r = ligne - 1; r >= 1; --r)
        if (Est_Ligne_Phase(grille_, r))
            return r;
    return 0;
}

// The number of the last operation row above `avant`, 0 when none.
int CommandesGamme::derniereOperation(int avant) const
{
    for (int r = avant - 1; r >= 1; --r)
        if (Est_Ligne_Numero(grille_, r))
            return vb::CInt(vb::Val(grille_.texte(r, ColId)));
    return 0;
}

// Works in three ways. With no marker the operation goes to the end, after a new phase if the
// machine changes. At an "OP" marker it joins the phase around it. At a "PH" marker it opens a new
// phase there. The counters of EtatGammes are first set to the numbers just before the insertion
// point, then increased, and finally brought back to the end of the grid.
bool CommandesGamme::Ajouter_Operation()
{
    using namespace Module_Affichage_Gamme;
    EtatGammes& e = etat();
    SelectionOperation& s = selection();
    QString g = s.CBGroupe.Texte.isEmpty() ? QStringLiteral("-") : s.CBGroupe.Texte;

    // A pending marker row, else the empty last row.
    int k = grille_.rowCount() - 1;
    QString m;
    for (int r = 1; r < grille_.rowCount() - 1; ++r)
        if (!marqueur(grille_, r).isEmpty()) {
            k = r;
            m = marqueur(grille_, r);
            break;
        }

    int ligne = -1; // row of the new operation when placed at the marker
    if (m == QLatin1String("OP")) {
        // Before an operation: it joins that operation's phase, whose
        // machine the tree shows in the phase node's text.
        const int rp = phaseAuDessus(k);
        const QString texteNoeud =
            rp > 0 ? grille_.texte(rp, ColId) + QStringLiteral(" (") + grille_.texte(rp, ColName) + QLatin1Char(')')
                   : QString();
        // The text has the form "Phase 1 (Phase 1 : Tour)": what follows the first " : " is
        // "Tour)", and chop removes the bracket. Without a phase above, the machine stays empty.
        QString machine = texteNoeud.contains(QLatin1String(" : "))
                              ? texteNoeud.mid(texteNoeud.indexOf(QLatin1String(" : ")) + 3)
                              : QString();
        machine.chop(1);
        if (machine != s.CBGroupe.Texte) {
            const ui::Answer a = ui::msgBox(T(14207) + QStringLiteral("\n\n") + T(14208) + QLatin1Char(' ') + machine +
                                                T(14209),
                                            ui::Buttons::YesNoCancel, ui::Icon::Exclamation, T(14190));
            if (a == ui::Answer::Yes) {
                // The group now equals the phase's machine, so the second call finds no difference
                // and goes on without asking again.
                s.CBGroupe.Texte = machine;
                return Ajouter_Operation();
            }
            if (a == ui::Answer::No) {
                ui::msgBox(T(14189), ui::Buttons::Ok, ui::Icon::Exclamation, T(14190));
                grille_.supprimer(k);
                e.InsertionEnCours = 0;
            }
            // Cancel: the marker stays pending.
            return false;
        }
        g = machine;
        e.InsertionEnCours = 0;
        // The operation that was at the marker follows it.
        e.OperationCourante = qint16(vb::CInt(vb::Val(grille_.texte(k + 1, ColId))) - 1);
        e.PhaseCourante = qint16(rp > 0 ? numeroApresBlanc(grille_.texte(rp, ColId)) : 0);
        grille_.supprimer(k);
        // Once the marker is gone the old operation is back at row k, and inserting there puts the
        // new one in front of it.
        ligne = k;
    } else if (m == QLatin1String("PH")) {
        // Before a phase: a new phase with the group chosen.
        e.OperationCourante = qint16(derniereOperation(k));
        // Same principle for a phase: one less than the phase that follows the marker, to be
        // raised just below.
        e.PhaseCourante = qint16(numeroApresBlanc(grille_.texte(k + 1, ColId)) - 1);
        grille_.supprimer(k);
        e.InsertionEnCours = 0;
    }

    // An "OP" marker never opens a phase, since the operation's group has been matched to the
    // existing one.
    if (m == QLatin1String("PH") || (m.isEmpty() && Changement_Machine(e.MachineCourante, g))) {
        ++e.PhaseCourante;
        Ajout_Ligne_Phase(grille_, e.OperationCourante, e.PhaseCourante,
                          T(14002) + QLatin1Char(' ') + QString::number(e.PhaseCourante), g,
                          m == QLatin1String("PH") ? k : -1);
        // The new phase has taken row k, so its first operation goes right under it.
        if (m == QLatin1String("PH"))
            ligne = k + 1;
    }
    ++e.OperationCourante;
    Export_Operation(grille_, e.OperationCourante, e.PhaseCourante, ligne);

    // After an insertion in the middle the counters must again describe the last operation and
    // phase, because the next addition without a marker computes its row from them. Returns the
    // row of the last phase, 0 when none.
    auto compteursDeFin = [&] {
        const int fin = grille_.rowCount() - 1;
        e.OperationCourante = qint16(derniereOperation(fin));
        for (int r = fin - 1; r >= 1; --r)
            if (Est_Ligne_Phase(grille_, r)) {
                e.PhaseCourante = qint16(numeroApresBlanc(grille_.texte(r, ColId)));
                return r;
            }
        e.PhaseCourante = 0;
        return 0;
    };
    if (m.isEmpty()) {
        e.MachineCourante = s.CBGroupe.Texte;
    } else if (m == QLatin1String("OP")) {
        Renumeroter_Lignes(grille_, true, k, 1, 0);
        compteursDeFin();
    } else {
        // The new phase is at k, its operation at k + 1 and the old phase at k + 2. The first pass
        // raises the phases from k + 2 on, the second the operations below. Inserting before phase
        // 2, which starts at operation 4, gives a new phase 2 with operation 4, then phase 3 with
        // operation 5.
        Renumeroter_Lignes(grille_, false, k + 2, 0, 1);
        Renumeroter_Lignes(grille_, true, k + 2, 1, 0);
        const int rp = compteursDeFin();
        // The next addition at the end is compared with the machine of the last phase, not with
        // that of the phase just inserted.
        e.MachineCourante = rp > 0 ? Machine_Ligne(grille_, rp) : QString();
    }
    fin();
    return true;
}

void CommandesGamme::Marquer_Insertion(const QString& cle)
{
    EtatGammes& e = etat();
    // One marker at a time: Ajouter_Operation looks for the first one and resets this flag when it
    // removes it.
    if (e.InsertionEnCours) {
        ui::msgBox(T(1307), ui::Buttons::Ok);
        return;
    }
    const int r = Ligne_De_Cle(grille_, cle);
    if (r < 1)
        return;
    // The marker goes in front of the row found, and its text records whether that row was a phase
    // or an operation, which later decides how Ajouter_Operation works.
    grille_.inserer(r, ligneMarqueur(Est_Ligne_Phase(grille_, r) ? QStringLiteral("PH") : QStringLiteral("OP")));
    e.InsertionEnCours = -1;
}

// Removes a phase and its operations from the grid after a question. p and q are the phase and
// operation counters, m the current machine. Returns -1 when the rows are gone, and 0 when the key
// is unknown or the user declines; nothing has changed in that case.
int CommandesGamme::Supprimer_Lignes_Phase(const QString& cle, qint16& p, qint16& q, QString& m, bool u)
{
    const int a = Ligne_De_Cle(grille_, cle);
    if (a < 1)
        return 0;
    const int dernier = grille_.rowCount() - 2;
    int k = 0;
    for (int r = a + 1; r <= dernier; ++r)
        if (Est_Ligne_Phase(grille_, r)) {
            k = r;
            break;
        }
    const QString question = T(14153) + QLatin1Char(' ') + grille_.texte(a, ColId) + QLatin1Char(' ') +
                             T(14154) + QLatin1Char('\n') +
                             T(14155);
    if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Information, T(14156)) != ui::Answer::Yes)
        return 0;
    if (k == 0) {
        // The last phase: its rows up to the end go, and new operations of
        // the machine now last join its phase.
        q = qint16(q - (dernier - a));
        // Going from the bottom up keeps the positions of the rows still to be deleted valid.
        for (int r = dernier; r >= a; --r)
            grille_.supprimer(r);
        int rp = 0;
        for (int r = grille_.rowCount() - 2; r >= 1; --r)
            if (Est_Ligne_Phase(grille_, r)) {
                rp = r;
                break;
            }
        if (u)
            m = rp > 0 ? Machine_Ligne(grille_, rp) : QString();
    } else {
        q = qint16(q - (k - a - 1));
        for (int r = k - 1; r >= a; --r)
            grille_.supprimer(r);
        // The next phase has moved up to row a, hence a start at a itself. For a = 4 and k = 7 two
        // operations went, so operation 6 becomes 4 and each later phase loses one.
        Renumeroter_Lignes(grille_, false, a, -(k - a - 1), -1);
    }
    p = qint16(p - 1);
    fin();
    return -1;
}

void CommandesGamme::Supprimer_Ligne_Operation(const QString& cle, qint16& q)
{
    const int a = Ligne_De_Cle(grille_, cle);
    if (a < 1)
        return;
    // Starts at the row to be removed, so its own number drops too, which doesn't matter as it
    // goes next. Phase rows are skipped: deleting one operation leaves their numbers alone.
    for (int r = a; r < grille_.rowCount() - 1; ++r)
        if (Est_Ligne_Numero(grille_, r) && vb::IsNumeric(grille_.texte(r, ColId)))
            grille_.setTexte(r, ColId, Texte_Decimal(float(vb::Val(grille_.texte(r, ColId)) - 1)));
    grille_.supprimer(a);
    q = qint16(q - 1);
    fin();
}

bool CommandesGamme::Operation_Unique(const QString& cle) const
{
    // The tree holds under a phase node the operation rows up to the next
    // phase row; markers have no node.
    const int d = Ligne_De_Cle(grille_, cle);
    if (d < 1)
        return false;
    // Without a phase above, this is 0 and the count starts at row 1.
    const int debut = phaseAuDessus(d);
    int n = 0;
    for (int r = debut + 1; r < grille_.rowCount() - 1; ++r) {
        if (Est_Ligne_Phase(grille_, r))
            break;
        if (Est_Ligne_Numero(grille_, r))
            ++n;
    }
    return n == 1;
}

void CommandesGamme::Supprimer_Phase_Cle(const QString& cle)
{
    EtatGammes& e = etat();
    // The position must be read before the rows disappear, as the record's phase is found by it
    // afterwards.
    const int position = positionPhase(Ligne_De_Cle(grille_, cle));
    Gamme_Depuis_Grille(grille_);
    if (Supprimer_Lignes_Phase(cle, e.PhaseCourante, e.OperationCourante, e.MachineCourante, true) == -1 &&
        position > 0)
        Supprimer_Phase(position);
}

void CommandesGamme::Supprimer_Operation_Cle(const QString& cle)
{
    EtatGammes& e = etat();
    const int d = Ligne_De_Cle(grille_, cle);
    if (d < 1)
        return;
    // A phase is not left without operations: removing its last one removes the phase, and
    // refusing the question keeps both.
    if (Operation_Unique(cle)) {
        // The whole phase goes, after its question.
        const int rp = phaseAuDessus(d);
        if (rp < 1)
            return;
        const QString clePhase = grille_.texte(rp, ColId);
        const int position = positionPhase(rp);
        Gamme_Depuis_Grille(grille_);
        // The current machine is to be updated only when the phase removed is the last one. As it
        // holds a single operation, that is so when this operation is on the last filled row.
        if (Supprimer_Lignes_Phase(clePhase, e.PhaseCourante, e.OperationCourante, e.MachineCourante,
                                   d == grille_.rowCount() - 2) == -1 &&
            position > 0)
            Supprimer_Phase(position);
        return;
    }
    const int k = numeroApresDernierBlanc(cle);
    Gamme_Depuis_Grille(grille_);
    int ph = 0;
    int op = 0;
    // The operation is located in the record by its number, so this comes before
    // Supprimer_Ligne_Operation shifts the numbers. If it isn't found there, the grid's row still
    // goes.
    Localiser_Operation(k, ph, op);
    if (ph > 0 && op > 0)
        Supprimer_Operation(ph, op);
    Supprimer_Ligne_Operation(cle, e.OperationCourante);
}

bool CommandesGamme::Editer_Machine_Phase(const QString& cle)
{
    EtatGammes& e = etat();
    // Kept for Valider_Machine, which writes to this row without searching again; the rows must
    // not move between the two calls.
    e.LigneMachine = qint16(Ligne_De_Cle(grille_, cle));
    if (e.LigneMachine < 1 || !Est_Ligne_Phase(grille_, e.LigneMachine))
        return false;
    e.MachineCourante = Machine_Ligne(grille_, e.LigneMachine);
    return true;
}

void CommandesGamme::Valider_Machine(const QString& machine)
{
    EtatGammes& e = etat();
    e.MachineCourante = machine;
    // Keeps the name before the first colon, without its trailing blanks, and puts the new machine
    // after it: "Phase 2 : Tour" with "Fraiseuse" gives "Phase 2 : Fraiseuse".
    const QString nom = Fonction::Texte_Avant_Premier(grille_.texte(e.LigneMachine, ColName), QStringLiteral(":"));
    QString avant = nom;
    while (avant.endsWith(QLatin1Char(' ')))
        avant.chop(1);
    grille_.setTexte(e.LigneMachine, ColName, avant + QStringLiteral(" : ") + machine);
    fin();
}

void CommandesGamme::Copier_Operation(const QString& cle)
{
    // Refreshes the record first, so that the copy holds what the cells show now.
    Gamme_Depuis_Grille(grille_);
    // The qualifier is needed: without it the name would find this method and call it again
    // without end.
    GestGammes::Copier_Operation(cle);
}

void CommandesGamme::Coller_Operation(const QString& cle)
{
    if (Presse_Papier_Plein()) {
        // The first word of the key tells what was picked. An operation gives its phase and its
        // place in it; a phase gives its position, with apres at 0 as no operation was picked.
        const QString tete = Fonction::Texte_Avant_Premier(cle, QStringLiteral(" "));
        const int r = Ligne_De_Cle(grille_, cle);
        int phase = 0;
        int apres = 0;
        bool coller = false;
        if (tete == T(14202) && r > 0) {
            Gamme_Depuis_Grille(grille_);
            Localiser_Operation(numeroApresDernierBlanc(cle), phase, apres);
            coller = phase > 0;
        } else if (tete == T(14200) && r > 0) {
            // The phase by its place in the grid, which is its place in the
            // record whatever number the file gave it.
            phase = positionPhase(r);
            apres = 0;
            Gamme_Depuis_Grille(grille_);
            coller = phase > 0;
        }
        if (coller) {
            Inserer_Operation(OperationCopiee(), phase, apres);
            if (blanchirEntete)
                blanchirEntete();
            if (redessiner)
                redessiner();
        }
    }
    // Emptied whether or not the paste took place, so a copy serves for one paste attempt.
    OperationCopiee().Name.clear();
}

} // namespace GestGammes
