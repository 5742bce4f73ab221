// tltool profile-from-dxf FILE [--rot A] [--shift Y] [--type N]
//   loads a DXF drawing into a headless profile editor, presets the rotation,
//   the Y shift (otherwise the offset the load proposes) and the component
//   kind, runs "Détection Profil", then closes the editor as the window does
//   when it was opened to import the drawing. Prints the caption,
//   ContourReady, the drawing's unit, the status line's report, each
//   question the window asks (load, detection and hand-over, answered with
//   its default) and each message it shows, a turn of the tool and the
//   reason of a failure when there is one, both contours, one point a line:
//   kind, X, Y, and the element the library receives: "handover" followed by
//   the cutter's Diameter, ShankDiam, CutEdgeLen, TotalLen and CornerRad, or
//   the holder's TotalLen and Length, "handover-type" with the cutter's type
//   keyword when it entered as another kind than the one asked, and
//   "handover-edge" with the number of points of the cutter's cutting
//   profile when it keeps one.
#include "tltool.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "core/editeurprofil.h"
#include "core/question_non.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modulecommunediteur.h"
#include "profile_editor/sessionediteur.h"
#include "profile_editor/sessionediteur_fichiers.h"

namespace {

// What the window would show: questions (answered with their default, No
// where the window makes No the default) and messages, in order.
class Boites : public ui::HeadlessUserInterface {
public:
    Boites() { ui::install(this); }
    ~Boites() override { ui::install(nullptr); }
    Boites(const Boites&) = delete;
    Boites& operator=(const Boites&) = delete;
    ui::Answer messageBox(const QString& text, ui::Buttons b, ui::Icon, const QString&) override
    {
        const bool question = b == ui::Buttons::YesNo || b == ui::Buttons::YesNoCancel;
        lignes << (question ? QStringLiteral("question ") : QStringLiteral("message ")) +
                      QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!question)
            return ui::Answer::Ok;
        return ui::nonParDefaut() ? ui::Answer::No : ui::Answer::Yes;
    }
    QStringList lignes;
};

void printContour(const char* name, const VBArray<ContourPoint>& c)
{
    tltool::out() << name << " " << c.count() << "\n";
    for (const ContourPoint& p : c)
        tltool::out() << p.Kind << " " << ModuleCommunEditeur::Texte_Decimal(p.X) << " "
                      << ModuleCommunEditeur::Texte_Decimal(p.Y) << "\n";
}

int cmdProfileFromDxf(const QStringList& args)
{
    QString file, rot, shift, type;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString* value = a == QLatin1String("--rot")     ? &rot
                         : a == QLatin1String("--shift") ? &shift
                         : a == QLatin1String("--type")  ? &type
                                                         : nullptr;
        if (value) {
            if (i + 1 >= args.size() || !vb::IsNumeric(args[i + 1])) {
                tltool::err() << "tltool profile-from-dxf: " << a << " needs a number\n";
                return 2;
            }
            *value = args[++i];
        } else if (a.startsWith(QLatin1String("--")) || !file.isEmpty()) {
            tltool::err() << "usage: tltool profile-from-dxf FILE [--rot A] [--shift Y] [--type N]\n";
            return 2;
        } else {
            file = a;
        }
    }
    if (file.isEmpty()) {
        tltool::err() << "usage: tltool profile-from-dxf FILE [--rot A] [--shift Y] [--type N]\n";
        return 2;
    }
    if (!QFileInfo(file).isFile()) {
        tltool::err() << "tltool profile-from-dxf: no file " << file << "\n";
        return 1;
    }
    modDrafting::reset();
    Boites boites;
    SessionEditeur s;
    s.Charger_dxf(file);
    if (!rot.isEmpty())
        s.txtRot = rot;
    if (!shift.isEmpty())
        s.txtMY = shift;
    if (!type.isEmpty()) {
        const double t = vb::Val(type);
        if (t < 0 || t > 4 || t != static_cast<int>(t)) {
            tltool::err() << "tltool profile-from-dxf: --type is 0 to 4\n";
            return 2;
        }
        s.OptionType = static_cast<int>(t);
    }
    s.CmdFull_Click();
    const auto& st = modDrafting::editor();
    tltool::out() << "caption " << s.Caption << "\n";
    tltool::out() << "type " << s.OptionType << "\n";
    tltool::out() << "ContourReady " << st.ContourReady << "\n";
    // What the status line says of the drawing's unit, of a tool turned
    // over to bring its tip to 0, and why no contour was built.
    if (!s.NoteUnite.isEmpty())
        tltool::out() << "unit " << s.NoteUnite << "\n";
    if (!s.Rapport_Lecture.isEmpty())
        tltool::out() << "report " << QString(s.Rapport_Lecture).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
    if (s.Retourne)
        tltool::out() << "turned tip to 0\n";
    if (!s.RaisonEchec.isEmpty())
        tltool::out() << "reason " << QString(s.RaisonEchec).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
    printContour("contour", st.Contour);
    printContour("edgecontour", st.EdgeContour);
    const int code = st.ContourReady == -1 ? 0 : 1;

    // The closing hand-over of a drawing opened to become a new element,
    // through a temporary TXF of its own.
    QTemporaryDir dossier;
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    v.ProfilImport = true;
    v.FichierDXF = file;
    v.FichierTempoTXF = dossier.filePath(QStringLiteral("tallemo_tempo.txf"));
    CommandesEditeur::Preparer_Ecriture_TXF(s);
    const ToolListe& lib = Librairie();
    const int outils = lib.NB_Tool, composants = lib.NB_Comp;
    ModuleCommunEditeur::Fermeture_Editeur(s.OptionType, {}, s.RaisonEchec);
    for (const QString& l : boites.lignes)
        tltool::out() << l << "\n";
    if (lib.NB_Tool > outils && lib.Cutters.valid(lib.NB_Tool)) {
        const Cutter& c = lib.Cutters[lib.NB_Tool];
        using ModuleCommunEditeur::Texte_Decimal;
        tltool::out() << "handover Diameter=" << Texte_Decimal(c.Diameter) << " ShankDiam=" << Texte_Decimal(c.ShankDiam)
                      << " CutEdgeLen=" << Texte_Decimal(c.CutEdgeLen) << " TotalLen=" << Texte_Decimal(c.TotalLen)
                      << " CornerRad=" << Texte_Decimal(c.CornerRad) << "\n";
        // Entered as another kind than the one asked (a ball asked of a
        // torus drawing enters as the torus it is when the user says so):
        // the type it entered as.
        if (ModuleCommunEditeur::Genre_Remis() != s.OptionType)
            tltool::out() << "handover-type " << c.Type << "\n";
        // The cutting part kept as drawn (a shape its dimensions cannot hold).
        if (c.NbProfilFF > 0)
            tltool::out() << "handover-edge " << c.NbProfilFF << "\n";
    } else if (lib.NB_Comp > composants && lib.Holders.valid(lib.NB_Comp)) {
        const Holder& h = lib.Holders[lib.NB_Comp];
        tltool::out() << "handover TotalLen=" << ModuleCommunEditeur::Texte_Decimal(h.TotalLen)
                      << " Length=" << ModuleCommunEditeur::Texte_Decimal(h.Length) << "\n";
    }
    return code;
}

tltool::Command profileFromDxf("profile-from-dxf",
                               "profile-from-dxf FILE [--rot A] [--shift Y] [--type N]  detect the profile of a DXF",
                               cmdProfileFromDxf);

} // namespace
