// tltool profile-from-dxf FILE [--rot A] [--shift Y] [--type N]
//   loads a DXF drawing into a headless profile editor, presets the rotation,
//   the Y shift (otherwise the offset the load proposes) and the component
//   kind, runs "Détection Profil" and prints the caption, ContourReady, the
//   drawing's unit, each question the window would ask (answered with its
//   default), a turn of the tool and the reason of a failure when there is
//   one, and both contours, one point a line: kind, X, Y.

#include "tltool.h"

#include <QFileInfo>

#include "core/vb.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/sessionediteur.h"

namespace {

void printContour(const char* name, const VBArray<ContourPoint>& c)
{
    tltool::out() << name << " " << c.count() << "\n";
    for (const ContourPoint& p : c)
        tltool::out() << p.Kind << " " << vb::CStr(p.X) << " " << vb::CStr(p.Y) << "\n";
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
    // What the window would have asked; the default answer (Yes) was taken.
    for (const QString& q : s.Questions)
        tltool::out() << "question " << QString(q).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
    if (s.Retourne)
        tltool::out() << "turned tip to 0\n";
    if (!s.RaisonEchec.isEmpty())
        tltool::out() << "reason " << QString(s.RaisonEchec).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
    printContour("contour", st.Contour);
    printContour("edgecontour", st.EdgeContour);
    return st.ContourReady == -1 ? 0 : 1;
}

tltool::Command profileFromDxf("profile-from-dxf",
                               "profile-from-dxf FILE [--rot A] [--shift Y] [--type N]  detect the profile of a DXF",
                               cmdProfileFromDxf);

} // namespace
