// tltool plugs FILE: loads a plug list ("pluglist.txt") and prints each plug
// with its kind, the sides it is offered for, its value and its sizes.

#include "tltool.h"

#include "core/vb.h"
#include "model/lecture_pluglist_v33.h"

namespace {

// Gives each side a fixed column, with a dash where the flag is off, so lines can be compared by
// position. Flags B and T alone give B---T--; with G as well the text is B---T------G.
QString letters(const Plug& p)
{
    const struct {
        int flag;
        char letter;
    } sides[] = {{p.Flag_B, 'B'}, {p.Flag_b, 'b'}, {p.Flag_I, 'I'}, {p.Flag_i, 'i'}, {p.Flag_T, 'T'}, {p.Flag_t, 't'},
                 {p.Flag_C, 'C'}, {p.Flag_L, 'L'}, {p.Flag_s, 's'}, {p.Flag_S, 'S'}, {p.Flag_g, 'g'}, {p.Flag_G, 'G'}};
    // The last five columns appear once one of their flags is set; otherwise the text stops after
    // the seventh, C.
    const bool lathe = p.Flag_L || p.Flag_s || p.Flag_S || p.Flag_g || p.Flag_G;
    QString text;
    for (int i = 0; i < (lathe ? 12 : 7); ++i)
        text += sides[i].flag ? QLatin1Char(sides[i].letter) : QLatin1Char('-');
    return text;
}

int plugsCommand(const QStringList& args)
{
    if (args.size() != 1)
        return 2;
    // The code is kept for the end, so whatever plugs the list holds are printed even after a
    // failed read.
    const int code = LECTURE_PLUGLIST_V33::Lecture_PlugList(args[0]);
    const ListePlug& list = PlugList();
    QTextStream& out = tltool::out();
    out << "plugs " << list.NbPlug << '\n';
    for (int i = 1; i <= list.Plug.count(); ++i) {
        const Plug& p = list.Plug[i];
        QString kind = LECTURE_PLUGLIST_V33::Nom_Type_Plug(p.Kind);
        // A kind without a name still shows its number, for example KIND7.
        if (kind.isEmpty())
            kind = QStringLiteral("KIND") + QString::number(p.Kind);
        out << i << ' ' << kind << " \"" << p.Name << "\" " << letters(p) << ' ' << p.Domain << " value "
            << vb::CStr(p.Value);
        if (p.Kind == 2)
            out << " range " << vb::CStr(p.Min) << " - " << vb::CStr(p.Max);
        if (p.NbValue > 0) {
            QStringList sizes;
            for (double d : p.Values)
                sizes << vb::CStr(d);
            out << " sizes " << sizes.join(QLatin1Char(','));
        }
        if (!p.Unit.isEmpty())
            out << ' ' << p.Unit;
        out << '\n';
    }
    out << "result " << code << '\n';
    // The exact code is in the result line; the exit code just tells zero from the rest.
    return code == 0 ? 0 : 1;
}

const tltool::Command reg("plugs", "plugs FILE            list the plugs of a plug list with kinds and sizes", plugsCommand);

} // namespace
