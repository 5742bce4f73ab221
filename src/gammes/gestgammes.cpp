// The gamme file reader and the operations on the gamme being edited.

#include "gammes/gestgammes.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/aa_module_conversion_upkeep.h"

#include <QFileInfo>
#include <cmath>

namespace GestGammes {

// The single instance is built on the first call and lives until the program ends. Since reset()
// assigns into it, references obtained earlier, such as those of GammeCourante(), stay valid and
// then show the emptied state.
EtatGammes& etat()
{
    static EtatGammes e;
    return e;
}

// ---- Dates ---------------------------------------------------------------------------------

QDate Lire_Date_Gamme(const QString& texte)
{
    // Lire_Date gives a count of days from 30 December 1899 with the time of day as the fraction.
    // Rounding down drops the time: 2.75 becomes day 2, so 1 January 1900.
    const double jours = LECTURE_XML::Lire_Date(texte);
    return QDate(1899, 12, 30).addDays(qint64(std::floor(jours)));
}

QString Texte_Date_Gamme(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// ---- Reading -------------------------------------------------------------------------------

namespace {

float simple(const QString& v)
{
    return vb::CSng(vb::Val(v));
}

qint16 entier16(const QString& v)
{
    return qint16(vb::CInt(vb::Val(v)));
}

void journal(const QString& texte)
{
    ModuleGeneral::Message_Statut(texte);
}

// A date of the header; one that cannot be read is reported and left empty
// rather than ending the reading.
QDate date(const QString& balise, const QString& valeur)
{
    // A blank value is a normal "no date" and gives an invalid QDate without any report; only a
    // text that fails to convert reaches the handler below.
    if (valeur.trimmed().isEmpty())
        return QDate();
    try {
        return Lire_Date_Gamme(valeur);
    } catch (const vb::RuntimeError&) {
        // Were the error not caught here, it would climb to Lecture_Gamme_Octets and end the
        // reading, losing the rest of the file for one bad date.
        journal(QStringLiteral("Date illisible lecture fichier Gamme Gdxml : ") + balise + QStringLiteral(" = ") +
                valeur);
        return QDate();
    }
}

// The part's picture: the path read when it names a file; else a file of the
// same name in the part-picture folder; else the path as read.
QString image(const QString& lu)
{
    // The tests run from the most exact to the loosest: the path itself, the same name joined to
    // the picture folder, then that name with any letter case.
    if (Fonction::Fichier_Existe(lu))
        return lu;
    const QString nom = Fonction::Decompose_Chemin(lu, 4);
    const QString dossier = settings().Chemin_Fichier_Image_Piece;
    if (!nom.isEmpty() && !dossier.isEmpty()) {
        QString chemin = dossier;
        if (!chemin.endsWith(QLatin1Char('/')) && !chemin.endsWith(QLatin1Char('\\')))
            chemin += QLatin1Char('/');
        chemin += nom;
        if (Fonction::Fichier_Existe(chemin))
            return chemin;
        const QString trouve = places::findCaseInsensitive(dossier, nom);
        if (!trouve.isEmpty() && Fonction::Fichier_Existe(trouve))
            return trouve;
    }
    // The path is returned even though no file was found, so the gamme keeps the reference its
    // file gave.
    return lu;
}

// Tags are compared exactly, letter case included, and a tag met twice keeps its last value.
// BoundaryType goes through Nom_Type_Boundary, so its result depends on the configuration tables
// loaded at that moment. An empty tag is ignored silently, while an unknown one is reported and
// changes nothing.
void champOperation(OperationGamme& op, const QString& b, const QString& v)
{
    if (b == QLatin1String("Id")) op.Id = entier16(v);
    else if (b == QLatin1String("Name")) op.Name = v;
    else if (b == QLatin1String("Strategy")) op.Strategy = v;
    else if (b == QLatin1String("CamFunction")) op.CamFunction = v;
    else if (b == QLatin1String("SubFunctionCAM")) op.SubFunctionCAM = v;
    else if (b == QLatin1String("IdSubFunctionCAM")) op.IdSubFunctionCAM = entier16(v);
    else if (b == QLatin1String("IDSubStratFunctionCAM")) op.IDSubStratFunctionCAM = entier16(v);
    else if (b == QLatin1String("Status")) op.Status = entier16(v);
    else if (b == QLatin1String("Tool")) op.Tool = v;
    else if (b == QLatin1String("FullPathTool")) op.FullPathTool = v;
    else if (b == QLatin1String("Geometry")) op.Geometry = v;
    else if (b == QLatin1String("Diameter")) op.Diameter = simple(v);
    else if (b == QLatin1String("CornerRadius")) op.CornerRadius = simple(v);
    else if (b == QLatin1String("Teeth")) op.Teeth = simple(v);
    else if (b == QLatin1String("Serial")) op.Serial = v;
    else if (b == QLatin1String("Tol")) op.Tol = simple(v);
    else if (b == QLatin1String("Thickness")) op.Thickness = simple(v);
    else if (b == QLatin1String("Ap")) op.Ap = simple(v);
    else if (b == QLatin1String("Ae")) op.Ae = simple(v);
    else if (b == QLatin1String("Vc")) op.Vc = simple(v);
    else if (b == QLatin1String("fz")) op.fz = simple(v);
    else if (b == QLatin1String("N")) op.N = simple(v);
    else if (b == QLatin1String("Vf")) op.Vf = simple(v);
    else if (b == QLatin1String("Vp")) op.Vp = simple(v);
    else if (b == QLatin1String("CuttingTime")) op.CuttingTime = simple(v);
    else if (b == QLatin1String("TotalTime")) op.TotalTime = simple(v);
    else if (b == QLatin1String("OutputLength")) op.OutputLength = simple(v);
    else if (b == QLatin1String("CutLength")) op.CutLength = simple(v);
    else if (b == QLatin1String("Lubrification")) op.Lubrification = v;
    else if (b == QLatin1String("Comment")) op.Comment = v;
    else if (b == QLatin1String("Layer")) op.Layer = v;
    else if (b == QLatin1String("Boundary")) op.Boundary = v;
    else if (b == QLatin1String("Color")) op.Color = vb::CLng(vb::Val(v));
    else if (b == QLatin1String("MatiereOp")) op.MatiereOp = v;
    else if (b == QLatin1String("GroupeOp")) op.GroupeOp = v;
    else if (b == QLatin1String("BoundaryType")) op.BoundaryType = Nom_Type_Boundary(v);
    else if (!b.isEmpty())
        journal(QStringLiteral("Mot clé inconnu lecture fichier gamme gxml niveau 4 :") + b);
}

// Reads the file as a state machine fed one tag and value at a time. The level decides which tags
// are understood: 0 outside the gamme, 1 inside it, 2 in its header, 3 in a phase, 4 in an
// operation. Header values go straight into the gamme, but phases and operations are built in the
// buffers below and stored only when their closing tag arrives.
class Lecteur {
public:
    // The gamme is held by reference and changed as lines come in, so it must outlive the reader,
    // and an interrupted reading leaves it partly filled.
    Lecteur(Gamme& g, bool insertion, bool verrou) : g_(g), insertion_(insertion), verrou_(verrou) {}

    void ligne(const QString& balise, const QString& valeur)
    {
        switch (niveau_) {
        case 0:
            // Tags met before the opening Gamme tag are skipped without a report, which is why a
            // file lacking that tag still counts as read.
            if (balise == QLatin1String("Gamme"))
                niveau_ = 1;
            break;
        case 1: niveau1(balise); break;
        case 2: niveau2(balise, valeur); break;
        case 3: niveau3(balise, valeur); break;
        default: niveau4(balise, valeur); break;
        }
    }

private:
    void niveau1(const QString& b)
    {
        if (b == QLatin1String("General")) {
            niveau_ = 2;
        } else if (b == QLatin1String("Phase")) {
            // The buffer starts empty so nothing passes from one phase to the next. In open mode
            // each phase takes a new slot, three phases taking NbPhase from 0 to 3. In insert mode
            // the count stays put, except that an empty gamme first gets one phase to merge into.
            phase_ = Phase();
            if (!insertion_)
                ++g_.NbPhase;
            else if (g_.NbPhase == 0)
                g_.NbPhase = 1;
            // Resizing right after the count changes keeps the two equal; the new slot stays an
            // empty record until the closing tag of the phase fills it.
            g_.Phases.resize(g_.NbPhase);
            niveau_ = 3;
        } else if (b == QLatin1String("Operation")) {
            nouvelleOperation();
            journal(QStringLiteral("Presence Operation dans fichier Gamme Gdxml niveau 1"));
            niveau_ = 4;
        } else if (b == QLatin1String("/Gamme")) {
            niveau_ = 0;
        } else {
            journal(QStringLiteral("Mot clé inconnu lecture fichier Gamme Gdxml niveau 1 :") + b);
        }
    }

    void niveau2(const QString& b, const QString& v)
    {
        // Two strengths of permission: "ouverture" fields are taken from the file whenever it
        // replaces the gamme, "libre" fields only if the header is also unlocked. In insert mode
        // neither kind is touched.
        const bool ouverture = !insertion_;
        const bool libre = ouverture && !verrou_;
        // Sizes may also complete a gamme in insert mode, 0 meaning "not known". With BlockX at
        // 120 a merged file's 118.5 is ignored; with BlockX at 0 it is taken. Open mode assigns
        // whatever was read, 0 included.
        auto dimension = [&](float& champ) {
            if (ouverture || champ == 0)
                champ = simple(v);
        };
        if (b == QLatin1String("Version")) {
            if (ouverture) g_.Version = v;
        } else if (b == QLatin1String("Part")) {
            if (ouverture) g_.Part = v;
        } else if (b == QLatin1String("Customer")) {
            if (libre) g_.Customer = v;
        } else if (b == QLatin1String("JobId")) {
            if (libre) g_.JobId = v;
        } else if (b == QLatin1String("Typologie")) {
            if (libre) g_.Typologie = v;
        } else if (b == QLatin1String("Material")) {
            if (libre) g_.Material = v;
        } else if (b == QLatin1String("MaterialState")) {
            if (libre) g_.MaterialState = v;
        } else if (b == QLatin1String("Hardness")) {
            if (libre) g_.Hardness = v;
        } else if (b == QLatin1String("Programmer")) {
            if (libre) g_.Programmer = v;
        } else if (b == QLatin1String("Comment")) {
            if (libre) g_.Comment = v;
        } else if (b == QLatin1String("CreationDate")) {
            if (libre) g_.CreationDate = date(b, v);
        } else if (b == QLatin1String("ModificationDate")) {
            if (ouverture) g_.ModificationDate = date(b, v);
        } else if (b == QLatin1String("CADPart")) {
            if (ouverture) g_.CADPart = v;
        } else if (b == QLatin1String("BlockPart")) {
            if (ouverture) g_.BlockPart = v;
        } else if (b == QLatin1String("CAMProject")) {
            if (ouverture) g_.CAMProject = v;
        } else if (b == QLatin1String("BlockX")) {
            dimension(g_.BlockX);
        } else if (b == QLatin1String("BlockY")) {
            dimension(g_.BlockY);
        } else if (b == QLatin1String("BlockZ")) {
            dimension(g_.BlockZ);
        } else if (b == QLatin1String("MaxiDepth")) {
            dimension(g_.MaxiDepth);
        } else if (b == QLatin1String("MinimalRadius")) {
            dimension(g_.MinimalRadius);
        } else if (b == QLatin1String("Template")) {
            // In insert mode the template only fills a gap, and an empty value is never taken. In
            // open mode even an empty value replaces the old one, which matters because
            // Vider_Gamme leaves the previous template in place.
            if (ouverture || (!v.isEmpty() && g_.Template.isEmpty()))
                g_.Template = v;
        } else if (b == QLatin1String("Image")) {
            // The value is resolved to an existing file before the mode is looked at, so the
            // folder search also runs when the result is then dropped.
            const QString chemin = image(v);
            if (ouverture || g_.Image.isEmpty())
                g_.Image = chemin;
        } else if (b == QLatin1String("/General")) {
            niveau_ = 1;
        } else {
            journal(QStringLiteral("Mot clé inconnu lecture fichier Gamme Gdxml niveau 2 :") + b);
        }
    }

    void niveau3(const QString& b, const QString& v)
    {
        if (b == QLatin1String("Id")) {
            // In insert mode every phase read joins the gamme's last phase.
            phase_.Id = insertion_ ? g_.NbPhase : entier16(v);
        } else if (b == QLatin1String("Name")) {
            phase_.Name = v;
        } else if (b == QLatin1String("Machine")) {
            phase_.Machine = v;
        } else if (b == QLatin1String("Operation")) {
            nouvelleOperation();
            niveau_ = 4;
        } else if (b == QLatin1String("/Phase")) {
            // The count can still be 0 here: an operation found directly under Gamme leads to
            // level 3 without any phase having been opened. Without the test, the closing tag
            // would write into slot 0, which must stay empty.
            if (g_.NbPhase >= 1) {
                if (insertion_)
                    Fusionner_Phase(g_.Phases[g_.NbPhase], phase_);
                else
                    g_.Phases[g_.NbPhase] = phase_;
            }
            niveau_ = 1;
        } else {
            journal(QStringLiteral("Mot clé inconnu lecture fichier Gamme Gdxml niveau 3 :") + b);
        }
    }

    void niveau4(const QString& b, const QString& v)
    {
        if (b == QLatin1String("/Operation")) {
            // The slot was already made by nouvelleOperation, so this fills the last one. An
            // operation whose closing tag never comes leaves an empty record there.
            phase_.Operations[phase_.NbOperation] = operation_;
            niveau_ = 3;
            return;
        }
        champOperation(operation_, b, v);
    }

    // Makes room for one more operation and clears the buffer, so that a field absent from the
    // file takes its default instead of the previous operation's value.
    void nouvelleOperation()
    {
        ++phase_.NbOperation;
        phase_.Operations.resize(phase_.NbOperation);
        operation_ = OperationGamme();
    }

    Gamme& g_;
    bool insertion_;
    bool verrou_;
    int niveau_ = 0;
    // Kept apart from the gamme until complete, because insert mode needs a whole phase to hand to
    // Fusionner_Phase.
    Phase phase_;
    OperationGamme operation_;
};

} // namespace

qint16 Lecture_Gamme_Octets(const QByteArray& octets, Gamme& gamme, qint16 insertion, qint16 verrouEntete)
{
    const bool inserer = insertion == -1;
    // Emptying comes before the check of the first line, so in open mode a refused file leaves no
    // trace of the former gamme that could pass for its content.
    if (!inserer)
        Vider_Gamme(gamme);
    textlines::LineReader lignes(octets);
    QByteArray brute;
    // The raw bytes are compared before any decoding or clean-up, so the line must match exactly.
    // A file with no line at all is refused the same way.
    if (!lignes.next(brute) || brute != LigneEnteteGamme)
        return 255;
    try {
        Lecteur lecteur(gamme, inserer, verrouEntete == -1);
        while (lignes.next(brute)) {
            QString ligne = Cp1252::decode(brute);
            AA_Module_Conversion::Nettoie_Ligne(ligne, 0);
            QString valeur;
            const QString balise = LECTURE_XML::Lire_Balise_Valeur(ligne, valeur);
            // Done after the tag has been split from its value, so only the value changes:
            // "A&amp;B" becomes "A&B". This step converts no other entity.
            valeur.replace(QLatin1String("&amp;"), QLatin1String("&"));
            lecteur.ligne(balise, valeur);
        }
    } catch (const vb::RuntimeError& e) {
        // An error numbered 0 would look like success to the caller, so it is turned into 4.
        return qint16(e.number() == 0 ? 4 : e.number());
    } catch (const std::exception&) {
        return 4;
    }
    return 0;
}

qint16 Lecture_Gamme(const QString& chemin, Gamme& gamme, qint16 insertion, qint16 verrouEntete)
{
    // Tested before anything is changed, so a wrong path costs the user nothing. A file that
    // exists but cannot be read also returns 4, yet in open mode the gamme has then been emptied:
    // the code alone does not tell the two apart.
    if (!Fonction::Fichier_Existe(chemin))
        return 4;
    QByteArray octets;
    if (!textlines::readFile(chemin, octets)) {
        if (insertion != -1)
            Vider_Gamme(gamme);
        return 4;
    }
    return Lecture_Gamme_Octets(octets, gamme, insertion, verrouEntete);
}

// ---- Model operations ----------------------------------------------------------------------

void Vider_Gamme(Gamme& g)
{
    g.Part.clear();
    g.Customer.clear();
    g.JobId.clear();
    g.Material.clear();
    g.MaterialState.clear();
    g.Hardness.clear();
    g.Typologie.clear();
    g.CAMProject.clear();
    g.BlockPart.clear();
    g.CADPart.clear();
    g.MaxiDepth = 0;
    g.MinimalRadius = 0;
    g.BlockX = 0;
    g.BlockY = 0;
    g.BlockZ = 0;
    // Today's date stands until the file supplies one; a blank date tag replaces it with "no
    // date".
    g.CreationDate = QDate::currentDate();
    g.ModificationDate = QDate::currentDate();
    g.NbPhase = 0;
    g.Phases.clear();
    // This belongs to the shared editor state, so it is cleared even when the gamme being emptied
    // is not GammeCourante.
    etat().InsertionEnCours = 0;
}

// The target's own Id, name and machine win, and the phase read only fills the gaps. The two must
// be different objects: given the same phase twice, the loop would chase a count it keeps
// increasing.
void Fusionner_Phase(Phase& cible, const Phase& lue)
{
    if (cible.Id == 0)
        cible.Id = lue.Id;
    if (cible.Name.isEmpty())
        cible.Name = lue.Name;
    if (cible.Machine.isEmpty())
        cible.Machine = lue.Machine;
    for (int i = 1; i <= lue.NbOperation; ++i) {
        OperationGamme op = lue.Operations[i];
        ++cible.NbOperation;
        cible.Operations.resize(cible.NbOperation);
        // The number given is the position within the phase: two operations joining a phase of
        // four get 5 and 6. The number in the whole gamme comes from Renumeroter_Operations.
        op.Id = cible.NbOperation;
        cible.Operations[cible.NbOperation] = op;
    }
}

// The counter runs on across phases: with phases of 3 and 2 operations, the second phase gets 4
// and 5. The loops trust NbPhase and NbOperation, so callers bring these in line with the arrays
// first.
int Renumeroter_Operations()
{
    Gamme& g = GammeCourante();
    int n = 0;
    for (int p = 1; p <= g.NbPhase; ++p) {
        Phase& ph = g.Phases[p];
        for (int o = 1; o <= ph.NbOperation; ++o)
            ph.Operations[o].Id = qint16(++n);
    }
    return n;
}

int Supprimer_Phase(int n)
{
    Gamme& g = GammeCourante();
    // Removal comes first because a bad position raises there, leaving count and numbering as they
    // were. The count is then taken from the array itself. Only operations are renumbered; the
    // remaining phases keep their Id.
    g.Phases.removeAt(n);
    g.NbPhase = qint16(g.Phases.count());
    return Renumeroter_Operations();
}

int Supprimer_Operation(int phase, int n)
{
    // The phase stays in the gamme even when its last operation is removed.
    Phase& ph = GammeCourante().Phases[phase];
    ph.Operations.removeAt(n);
    ph.NbOperation = qint16(ph.Operations.count());
    return Renumeroter_Operations();
}

int Inserer_Operation(const OperationGamme& operation, int phase, int apres)
{
    Phase& ph = GammeCourante().Phases[phase];
    // "apres" is the position to insert behind: 0 puts the operation first, 2 makes it the third.
    // Whatever Id it carried is overwritten by the renumbering below.
    ph.Operations.insert(apres + 1, operation);
    ph.NbOperation = qint16(ph.Operations.count());
    const int n = Renumeroter_Operations();
    // Cleared last, so an insertion that raises an error leaves the row still marked as waiting.
    etat().InsertionEnCours = 0;
    return n;
}

// Counts in the same order as Renumeroter_Operations, so k matches the operation's Id once
// numbered. With phases of 3 and 2 operations, k = 4 gives phase 2, operation 1.
void Localiser_Operation(int k, int& phase, int& operation)
{
    const Gamme& g = GammeCourante();
    int n = 0;
    for (int p = 1; p <= g.NbPhase; ++p) {
        const Phase& ph = g.Phases[p];
        for (int o = 1; o <= ph.NbOperation; ++o) {
            if (++n == k) {
                phase = p;
                operation = o;
                return;
            }
        }
    }
}

void Copier_Operation(const QString& cle)
{
    const double v = vb::Val(Fonction::Texte_Apres_Dernier(cle, QStringLiteral(" ")));
    // Written as a negated range so that a value that is not a number is rejected too; the upper
    // bound keeps the conversion to int within range.
    if (!(v >= 1 && v <= 1e9))
        return;
    const int k = int(v);
    // Localiser_Operation leaves both untouched when it finds nothing, so starting from 0, never a
    // real index, is what reveals a miss. OperationCopiee then keeps its earlier content.
    int p = 0, o = 0;
    Localiser_Operation(k, p, o);
    if (p > 0 && o > 0)
        OperationCopiee() = GammeCourante().Phases[p].Operations[o];
}

bool Changement_Machine(const QString& machine, const QString& groupe)
{
    // An empty machine means no phase is under way, so a new one starts even if the group is empty
    // as well. Otherwise the names are compared exactly, letter case included.
    return machine.isEmpty() || machine != groupe;
}

} // namespace GestGammes
