#include "model/lecture_pluglist_v33.h"

#include "core/commun.h"
#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"

#include <QFileInfo>
#include <cmath>

namespace {

struct Tables {
    ListePlug plugs;
    ValidPlug valid;
    float tolerance = 1.125f;
    int added = 0;
    VBArray<Connexion> outlines;
};

Tables& tables()
{
    static Tables t;
    return t;
}

} // namespace

ListePlug& PlugList() { return tables().plugs; }
ValidPlug& ValidPlugs() { return tables().valid; }
float& TolerancePlug() { return tables().tolerance; }
int& NbPlugAjoutes() { return tables().added; }
VBArray<Connexion>& Connexions() { return tables().outlines; }

namespace LECTURE_PLUGLIST_V33 {

namespace {

const QString kGlobal = QStringLiteral("Global");

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A read error of a loader: the line cannot be read as the format says.
struct ReadError {};

// The field at a 0-based position; a missing field is a read error.
const QString& field(const QStringList& fields, int i)
{
    if (i < 0 || i >= fields.size())
        throw ReadError{};
    return fields.at(i);
}

// The text between the first and the last single quote ("" without two quotes).
QString betweenQuotes(const QString& text)
{
    const qsizetype first = text.indexOf(QLatin1Char('\''));
    const qsizetype last = text.lastIndexOf(QLatin1Char('\''));
    if (first < 0 || last <= first)
        return {};
    return text.mid(first + 1, last - first - 1);
}

// The unit of field 7 of a non-ENUM line: the text between its first pair of
// single quotes, double quotes removed; the whole field when it has no quote.
QString unitField(const QString& text)
{
    QString unit = text;
    const qsizetype first = text.indexOf(QLatin1Char('\''));
    if (first >= 0) {
        const qsizetype second = text.indexOf(QLatin1Char('\''), first + 1);
        unit = second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1);
    }
    unit.remove(QLatin1Char('"'));
    return unit.trimmed();
}

// One plug line (already cleaned) into a plug.
Plug readPlugLine(const QString& line)
{
    Plug plug;
    const qsizetype colon = line.lastIndexOf(QLatin1Char(':'));
    QStringList fields = line.mid(colon + 1).split(QLatin1Char(','));

    // A name in double quotes may hold one comma: the line is read as if it
    // held none.
    if (fields.size() >= 3 && fields.at(2).contains(QLatin1Char('"'))) {
        fields[1] = fields.at(1) + QLatin1Char(',') + fields.at(2);
        fields.removeAt(2);
    }

    plug.Kind = vb::CInt(vb::Val(field(fields, 0)));
    const QString name = field(fields, 1).trimmed();
    if (name.size() < 2)
        throw ReadError{};
    plug.Name = name.mid(1, name.size() - 2);
    Lire_Lettres_Plug(betweenQuotes(field(fields, 2)), plug);
    plug.Value = vb::Val(field(fields, 3));

    switch (plug.Kind) {
    case 2:
        plug.Min = vb::Val(field(fields, 4));
        plug.Max = vb::Val(field(fields, 5));
        break;
    case 1:
    case 3:
        break;
    case 4: {
        int last = int(fields.size()) - 1;
        if (last >= 4) {
            QString unit = fields.at(last);
            unit.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
            unit = unit.trimmed();
            if (unit == QLatin1String("mm") || unit == QLatin1String("inch")) {
                plug.Unit = unit;
                --last;
            }
        }
        for (int i = 4; i <= last; ++i)
            plug.Values.append(vb::Val(fields.at(i)));
        plug.NbValue = plug.Values.count();
        if (plug.NbValue >= 2) {
            plug.Min = plug.Values[1];
            plug.Max = plug.Values[plug.NbValue];
        }
        break;
    }
    default:
        ModuleGeneral::Message_Statut(QStringLiteral("Format plug inconnu dans PlugList"));
        break;
    }
    if (plug.Kind != 4 && fields.size() == 7)
        plug.Unit = unitField(fields.at(6));
    const bool lathe = plug.Flag_L || plug.Flag_s || plug.Flag_S || plug.Flag_g || plug.Flag_G;
    plug.Domain = lathe ? QStringLiteral("LATHE") : QStringLiteral("MILL_DRILL");
    return plug;
}

void showReloadError(const QString& path)
{
    ui::msgBox(Ressource::MyLoadResString(3784) + path + Ressource::MyLoadResString(3785), ui::Buttons::Ok);
}

// [Global] Version: written as "1.0" when it is missing or 0.
void ensureVersion(const QString& path)
{
    if (vb::Val(Commun::Lire_INI(kGlobal, QStringLiteral("Version"), path)) == 0)
        Commun::Ecrire_INI(kGlobal, QStringLiteral("Version"), QStringLiteral("1.0"), path);
}

bool readLines(const QString& path, QList<QByteArray>& lines)
{
    return textlines::readFileLines(path, lines);
}

QString describe(const Coupling& cp, bool ranges)
{
    QString text = vb::CStr(cp.Diam) + QLatin1Char(',') + cp.Type;
    if (ranges) {
        if (cp.Type == QLatin1String("CLAMP")) {
            text += QStringLiteral(" ( ") + vb::CStr(cp.MinDiam) + QStringLiteral(" - ") + vb::CStr(cp.MaxDiam) +
                    QStringLiteral(" )");
        } else if (cp.Type == QLatin1String("ENUM") && cp.ListDiam.count() > 0) {
            QStringList sizes;
            for (float d : cp.ListDiam)
                sizes << vb::CStr(d);
            text += QStringLiteral(" ( ") + sizes.join(QLatin1Char(',')) + QStringLiteral(" )");
        }
    }
    if (!cp.Group.isEmpty())
        text += QLatin1Char(',') + cp.Group;
    if (!cp.Remark.isEmpty())
        text += QLatin1Char(',') + cp.Remark;
    return text;
}

const QString kDiameterSign = QString::fromUtf16(u"\u00D8 ");

} // namespace

void reset()
{
    tables() = Tables{};
}

int Lecture_PlugList(const QString& path)
{
    if (!fileExists(path)) {
        showReloadError(path);
        return 1;
    }
    QList<QByteArray> lines;
    if (!readLines(path, lines)) {
        showReloadError(path);
        return 4;
    }
    ListePlug& list = PlugList();
    list = ListePlug{};
    list.Nom = QStringLiteral("fic_in");
    try {
        for (const QByteArray& raw : lines) {
            QString line = Cp1252::decode(raw);
            AA_Module_Conversion::Nettoie_Ligne(line, 0);
            if (line.isEmpty() || line.startsWith(QLatin1Char('*')))
                continue;
            if (!line.startsWith(QLatin1String("PLUG")))
                continue;
            list.Plug.append(readPlugLine(line));
            list.NbPlug = list.Plug.count();
        }
    } catch (const ReadError&) {
        showReloadError(path);
        return 4;
    } catch (const vb::RuntimeError&) {
        showReloadError(path);
        return 4;
    }
    return 0;
}

int Lecture_ValidPlug(const QString& path)
{
    if (!fileExists(path)) {
        if (!path.isEmpty())
            Commun::Ecrire_INI(kGlobal, QStringLiteral("Version"), QStringLiteral("1.0"), path);
        return 1;
    }
    ValidPlug& valid = ValidPlugs();
    valid = ValidPlug{};

    ensureVersion(path);
    const float tolerance = float(vb::Val(Commun::Lire_INI(kGlobal, QStringLiteral("Tolerance"), path)));
    if (tolerance == 0) {
        TolerancePlug() = 1.125f;
        Commun::Ecrire_INI(kGlobal, QStringLiteral("Tolerance"), QStringLiteral("1.125"), path);
    } else {
        TolerancePlug() = tolerance;
    }

    QList<QByteArray> lines;
    if (!readLines(path, lines))
        return 0;
    enum Section { None, Outil, Composant } section = None;
    for (const QByteArray& raw : lines) {
        const QString line = Cp1252::decode(raw);
        if (line.isEmpty()) {
            section = None;
            continue;
        }
        if (section != None) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            PlugValide entry;
            entry.Nom = eq < 0 ? line : line.left(eq);
            entry.Valeur = eq < 0 ? 0.0f : float(vb::Val(line.mid(line.lastIndexOf(QLatin1Char('=')) + 1)));
            if (!entry.Nom.isEmpty()) {
                if (section == Outil) {
                    valid.Outil.append(entry);
                    valid.NbOutil = valid.Outil.count();
                } else {
                    valid.Composant.append(entry);
                    valid.NbComposant = valid.Composant.count();
                }
            }
        }
        if (line == QLatin1String("[Outil]"))
            section = Outil;
        else if (line == QLatin1String("[Composant]"))
            section = Composant;
    }
    return 0;
}

int Lecture_Connexion(const QString& path)
{
    if (!fileExists(path)) {
        if (!path.isEmpty())
            Commun::Ecrire_INI(kGlobal, QStringLiteral("Version"), QStringLiteral("1.0"), path);
        return 1;
    }
    VBArray<Connexion>& outlines = Connexions();
    outlines.clear();
    ensureVersion(path);

    QList<QByteArray> lines;
    if (!readLines(path, lines))
        return 0;
    bool inBlock = false;
    try {
        for (const QByteArray& raw : lines) {
            const QString line = Cp1252::decode(raw);
            if (line.isEmpty()) {
                inBlock = false;
                continue;
            }
            if (line == QLatin1String("[Connexion]")) {
                outlines.append(Connexion{});
                inBlock = true;
                continue;
            }
            if (!inBlock)
                continue;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const QString key = line.left(eq);
            const QString value = line.mid(eq + 1);
            Connexion& c = outlines.last();
            if (key == QLatin1String("Name")) {
                c.Name = value;
            } else if (key == QLatin1String("Diameter")) {
                c.Diameter = float(vb::Val(value));
            } else if (key == QLatin1String("Point")) {
                const QStringList parts = value.split(QLatin1Char(','));
                ProfilPoint p;
                p.Kind = field(parts, 0);
                p.X = float(vb::Val(field(parts, 1)));
                p.Y = float(vb::Val(field(parts, 2)));
                if (parts.size() > 3)
                    p.Mark = parts.at(3);
                c.Point.append(p);
                c.NbPoint = c.Point.count();
            }
        }
    } catch (const ReadError&) {
        // What was read stays.
    }
    return 0;
}

void Lire_Lettres_Plug(const QString& letters, Plug& plug)
{
    auto at = [&letters](int position, char letter) {
        return (position <= letters.size() && letters.at(position - 1) == QLatin1Char(letter)) ? -1 : 0;
    };
    plug.Flag_B = at(1, 'B');
    plug.Flag_b = at(2, 'b');
    plug.Flag_I = at(3, 'I');
    plug.Flag_i = at(4, 'i');
    plug.Flag_T = at(5, 'T');
    plug.Flag_t = at(6, 't');
    plug.Flag_C = at(7, 'C');
    if (letters.size() > 11) {
        plug.Flag_L = at(8, 'L');
        plug.Flag_s = at(9, 's');
        plug.Flag_S = at(10, 'S');
        plug.Flag_g = at(11, 'g');
        plug.Flag_G = at(12, 'G');
    } else {
        plug.Flag_L = plug.Flag_s = plug.Flag_S = plug.Flag_g = plug.Flag_G = 0;
    }
}

Plug Definition_Plug(const QString& name)
{
    for (const Plug& p : PlugList().Plug)
        if (p.Name == name)
            return p;
    return Plug{};
}

int Plug_Connu(const QString& name)
{
    for (const Plug& p : PlugList().Plug)
        if (p.Name == name)
            return -1;
    return 0;
}

int Type_Connexion_Valide(const QString& kind)
{
    return (kind == QLatin1String("FORM") || kind == QLatin1String("CLAMP") || kind == QLatin1String("COMBI") ||
            kind == QLatin1String("ENUM"))
               ? -1
               : 0;
}

QString Nom_Type_Plug(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("FORM");
    case 2: return QStringLiteral("CLAMP");
    case 3: return QStringLiteral("COMBI");
    case 4: return QStringLiteral("ENUM");
    default: return {};
    }
}

int Remplacer_Plug_Equivalent(Coupling& coupling, const QString& side)
{
    if (Plug_Connu(coupling.Name))
        return -1;
    int kind = 2;
    if (coupling.Type == QLatin1String("FORM"))
        kind = 1;
    else if (coupling.Type == QLatin1String("COMBI"))
        kind = 3;

    auto sideSet = [&side](const Plug& p) {
        if (side == QLatin1String("C")) return p.Flag_C != 0;
        if (side == QLatin1String("t")) return p.Flag_t != 0;
        if (side == QLatin1String("T")) return p.Flag_T != 0;
        if (side == QLatin1String("i")) return p.Flag_i != 0;
        if (side == QLatin1String("I")) return p.Flag_I != 0;
        if (side == QLatin1String("b")) return p.Flag_b != 0;
        if (side == QLatin1String("B")) return p.Flag_B != 0;
        return false;
    };
    for (const Plug& p : PlugList().Plug) {
        if (p.Kind != kind)
            continue;
        if (kind != 2 && float(p.Value) != coupling.Diam)
            continue;
        if (float(p.Min) != coupling.MinDiam || float(p.Max) != coupling.MaxDiam)
            continue;
        if (!sideSet(p))
            continue;
        coupling.Name = p.Name;
        return -1;
    }
    return 0;
}

int Index_Connexion(const QString& name)
{
    const VBArray<Connexion>& outlines = Connexions();
    for (int i = 1; i <= outlines.count(); ++i)
        if (outlines[i].Name == name)
            return i;
    return 0;
}

QString Plug_Valide_Composant(float length)
{
    for (const PlugValide& e : ValidPlugs().Composant)
        if (std::fabs(double(e.Valeur) - double(length)) < 0.5)
            return e.Nom;
    return {};
}

float Longueur_Plug_Composant(const QString& name)
{
    for (const PlugValide& e : ValidPlugs().Composant)
        if (e.Nom.compare(name, Qt::CaseInsensitive) == 0)
            return e.Valeur;
    return 0;
}

float Longueur_Plug_Composant_Ajout(const Coupling& coupling, float length)
{
    ValidPlug& valid = ValidPlugs();
    // The file's keys ignore case: a name that differs from an entry only in
    // case would overwrite that entry's length there.
    bool sameKeyInFile = false;
    for (const PlugValide& e : valid.Composant) {
        if (e.Nom == coupling.Name)
            return e.Valeur;
        if (e.Nom.compare(coupling.Name, Qt::CaseInsensitive) == 0)
            sameKeyInFile = true;
    }
    valid.Composant.append(PlugValide{coupling.Name, length});
    valid.NbComposant = valid.Composant.count();
    ++NbPlugAjoutes();
    // A name that would not read back as itself (empty, holding "=", taken
    // for a section header, with blanks the file drops, or another entry's
    // key in other letter case) is kept for this run only: written, it would
    // give its length to another connection.
    const QString& name = coupling.Name;
    const bool readsBack = !sameKeyInFile && !name.isEmpty() && !name.contains(QLatin1Char('=')) &&
                           !name.startsWith(QLatin1Char('[')) && name.trimmed() == name &&
                           !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
    const QString& file = settings().Fichier_Valid_Plug;
    if (readsBack && !file.isEmpty())
        Commun::Ecrire_INI(QStringLiteral("Composant"), coupling.Name, vb::Format(double(length), QStringLiteral("0.00")),
                           file);
    return 0;
}

QString Texte_ConnexionInf()
{
    const ToolListe& lib = Librairie();
    if (!lib.Holders.valid(lib.Sel_Comp))
        return kDiameterSign;
    return kDiameterSign + describe(lib.Holders[lib.Sel_Comp].CpDn, true);
}

QString Texte_ConnexionSup()
{
    const ToolListe& lib = Librairie();
    QString text = kDiameterSign;
    if (lib.Holders.valid(lib.Sel_Comp))
        text += describe(lib.Holders[lib.Sel_Comp].CpUp, false);
    if (lib.Cutters.valid(lib.Sel_Tool))
        text += describe(lib.Cutters[lib.Sel_Tool].CpUp, false);
    if (lib.Tools.valid(lib.Sel_Assm)) {
        const Tool& t = lib.Tools[lib.Sel_Assm];
        if (t.NbHolder > 0 && t.HolderList.valid(t.NbHolder)) {
            const int h = t.HolderList[t.NbHolder];
            if (lib.Holders.valid(h))
                text += describe(lib.Holders[h].CpUp, false);
        }
    }
    return text;
}

} // namespace LECTURE_PLUGLIST_V33
