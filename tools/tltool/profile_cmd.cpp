// tltool profile LIB.xml IDENT [--shank]
//   prints the cutting profile of the cutter named IDENT in a native library
//   (the profile it holds, else the one built from its type and dimensions).
// tltool profile-type TYPE NAME=VALUE ... [--shank]
//   builds a cutter in memory from a type keyword (or code) and named
//   dimensions and prints its profile.

#include "tltool.h"

#include "core/vb.h"
#include "geometry/aa_module_conversion_profils.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

#include <QMap>

namespace {

using namespace AA_Module_Conversion;

// The type code of a keyword of the tool vocabulary (written or read form);
// -1 when the vocabulary has no such keyword.
int TypeCode(const QString& keyword)
{
    // The comparison is case-sensitive, so CmdProfileType converts the word to upper case first.
    // The first row that matches, by its main or a further keyword, gives the code.
    for (const AA_Module_Conversion::ToolTypeRow& row : AA_Module_Conversion::toolTypeTable()) {
        if (keyword == QLatin1String(row.keyword) || row.furtherKeywords.contains(keyword))
            return row.code;
    }
    return -1;
}

// Dimension names: the symbols used for profiles and the field names.
float* Field(Cutter& c, const QString& name)
{
    // Maps a name to a pointer to member, so a short symbol and the field name reach the same
    // float. Case matters: "Dm" is the mandrel diameter, while "dm" is unknown.
    const QMap<QString, float Cutter::*> fields{
        {"D", &Cutter::Diameter},      {"Diameter", &Cutter::Diameter},
        {"Ds", &Cutter::ShankDiam},    {"ShankDiam", &Cutter::ShankDiam},
        {"L", &Cutter::CutEdgeLen},    {"CutEdgeLen", &Cutter::CutEdgeLen},
        {"Lt", &Cutter::TotalLen},     {"TotalLen", &Cutter::TotalLen},
        {"R", &Cutter::CornerRad},     {"CornerRad", &Cutter::CornerRad},
        {"A", &Cutter::PointAng},      {"PointAng", &Cutter::PointAng},
        {"dp", &Cutter::PointDiam},    {"PointDiam", &Cutter::PointDiam},
        {"Lc", &Cutter::ChamferLen},   {"ChamferLen", &Cutter::ChamferLen},
        {"dd", &Cutter::DrillDiam},    {"DrillDiam", &Cutter::DrillDiam},
        {"Ld", &Cutter::DrillLen},     {"DrillLen", &Cutter::DrillLen},
        {"Ca", &Cutter::ChamferAng},   {"ChamferAng", &Cutter::ChamferAng},
        {"Lp", &Cutter::PointLen},     {"PointLen", &Cutter::PointLen},
        {"Lm", &Cutter::MandrelLen},   {"MandrelLen", &Cutter::MandrelLen},
        {"Dm", &Cutter::MandrelDiam},  {"MandrelDiam", &Cutter::MandrelDiam},
        {"De", &Cutter::ExcentDiam},   {"ExcentDiam", &Cutter::ExcentDiam},
        {"DL", &Cutter::DiamL},        {"DiamL", &Cutter::DiamL},
        {"r2", &Cutter::APT_R2},       {"APT_R2", &Cutter::APT_R2},
        {"E1", &Cutter::APT_E},        {"APT_E", &Cutter::APT_E},
        {"F1", &Cutter::APT_F},        {"APT_F", &Cutter::APT_F},
        {"E2", &Cutter::APT_E2},       {"APT_E2", &Cutter::APT_E2},
        {"F2", &Cutter::APT_F2},       {"APT_F2", &Cutter::APT_F2},
        {"B", &Cutter::APT_B},         {"APT_B", &Cutter::APT_B},
        {"ur", &Cutter::UpperRad},     {"UpperRad", &Cutter::UpperRad},
        {"RadEquiv", &Cutter::RadEquiv},
    };
    auto it = fields.constFind(name);
    // The pointer leads into the caller's cutter and is valid as long as that cutter lives. Null
    // means an unknown name, and the caller then tries IntField.
    return it == fields.constEnd() ? nullptr : &(c.*(it.value()));
}

// Whole-number fields are kept apart because the map in Field holds float members alone. The
// caller's cast drops a fraction, so st=2.7 stores 2.
int* IntField(Cutter& c, const QString& name)
{
    if (name == "Pil" || name == "Pilote")
        return &c.Pilote;
    if (name == "st" || name == "SubType")
        return &c.SubType;
    return nullptr;
}

QString Num(float v) { return vb::CStr(v); }

// Prints whatever points the cutter holds, even when the result is negative, so a failed build can
// still be inspected.
void PrintProfile(const Cutter& c, int result)
{
    QTextStream& o = tltool::out();
    o << "result " << result << "\n";
    o << "points " << c.NbProfilFF << "\n";
    for (int i = 1; i <= c.NbProfilFF; ++i) {
        const ProfilPoint& p = c.ProfilFF.get(i);
        // An empty kind becomes "-", which keeps the number of columns the same.
        o << i << " " << Num(p.X) << " " << Num(p.Y) << " " << (p.Kind.isEmpty() ? QStringLiteral("-") : p.Kind);
        // Mark and direction are printed together as soon as one is set, so either may be blank
        // after its equals sign.
        if (!p.Mark.isEmpty() || !p.ArcDir.isEmpty())
            o << " mark=" << p.Mark << " dir=" << p.ArcDir;
        o << "\n";
    }
}

int Usage(const char* text)
{
    tltool::err() << "usage: tltool " << text << "\n";
    return 2;
}

int CmdProfile(const QStringList& args)
{
    QStringList a = args;
    // Removes the option wherever it stands, even if repeated, so the count below sees just the
    // file and the name.
    const bool shank = a.removeAll(QStringLiteral("--shank")) > 0;
    if (a.size() != 2)
        return Usage("profile LIB.xml IDENT [--shank]");
    // The reader is looked up by name because it registers itself from another source file.
    const tltool::ReaderFn* native = tltool::reader(QStringLiteral("native"));
    if (!native) {
        tltool::err() << "tltool: the native library reader is missing\n";
        return 2;
    }
    // Keeps cutters of an earlier load from being found by the search below.
    model::reset();
    const int code = (*native)(a[0]);
    // Only a negative code counts as a failed read; zero and positive codes go on to the search.
    if (code < 0) {
        tltool::err() << "tltool: " << a[0] << " was not read (result " << code << ")\n";
        return 1;
    }
    const VBArray<Cutter>& cutters = Librairie().Cutters;
    for (int i = 1; i <= cutters.count(); ++i) {
        // The name must match exactly, case included. When several cutters share it, the first one
        // is printed.
        if (cutters[i].Ident != a[1])
            continue;
        // Works on a copy, because building the profile changes the cutter and the library is to
        // stay as it was read.
        Cutter c = cutters[i];
        // A profile the cutter holds is printed as it is (result 2).
        const int result = Creer_Profil_Outil(c, shank ? 1 : 0);
        PrintProfile(c, result);
        return result < 0 ? 1 : 0;
    }
    tltool::err() << "tltool: no cutter named '" << a[1] << "' in " << a[0] << "\n";
    return 1;
}

int CmdProfileType(const QStringList& args)
{
    const char* use = "profile-type TYPE NAME=VALUE ... [step=DIAM,LEN,ANG ...] [--shank]";
    QStringList a = args;
    const bool shank = a.removeAll(QStringLiteral("--shank")) > 0;
    if (a.isEmpty())
        return Usage(use);
    Cutter c;
    // Taking the type off the list leaves just the NAME=VALUE words for the loop below.
    const QString type = a.takeFirst().toUpper();
    bool isCode = false;
    const int code = type.toInt(&isCode);
    // A number must be a code from 0 to TypeOutilMax. One outside that range is reported as
    // unknown and is not tried as a keyword.
    if (isCode && code >= 0 && code <= AA_Module_Conversion::TypeOutilMax) {
        c.NumType = code;
        c.Type = AA_Module_Conversion::Nom_Type_Outil(code);
    } else if (!isCode && TypeCode(type) >= 0) {
        c.NumType = TypeCode(type);
        // The name is derived from the code, so Type and NumType agree even when a further keyword
        // was typed.
        c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
    } else {
        tltool::err() << "tltool: unknown tool type '" << type << "'\n";
        return 2;
    }
    for (const QString& word : a) {
        const int eq = word.indexOf('=');
        // Rejects a word without an equals sign (-1) and one with an empty name, such as "=5" (0).
        if (eq <= 0)
            return Usage(use);
        const QString name = word.left(eq), value = word.mid(eq + 1);
        // Each step word adds a step in the order given, whereas repeating another dimension
        // replaces it: D=10 D=12 leaves 12. For example, step=10,25,90 gives diameter 10, length
        // 25 and angle 90.
        if (name == "step") {
            const QStringList parts = value.split(',');
            if (parts.size() != 3)
                return Usage(use);
            StepDescr s;
            s.StepDiam = static_cast<float>(vb::Val(parts[0]));
            s.StepLen = static_cast<float>(vb::Val(parts[1]));
            s.StepAng = static_cast<float>(vb::Val(parts[2]));
            c.StepDescr.append(s);
            // StepNR is taken from the list after the append, so the two stay equal.
            c.StepNR = c.StepDescr.count();
        } else if (float* f = Field(c, name)) {
            *f = static_cast<float>(vb::Val(value));
        } else if (int* i = IntField(c, name)) {
            *i = static_cast<int>(vb::Val(value));
        } else {
            tltool::err() << "tltool: unknown dimension '" << name << "'\n";
            return 2;
        }
    }
    // Taken after the arguments are applied and before the build, which may change both fields. An
    // exact comparison is enough later, as an untouched float keeps its value.
    const float excent = c.ExcentDiam, radEquiv = c.RadEquiv;
    const int result = Creer_Profil_Outil(c, shank ? 1 : 0);
    PrintProfile(c, result);
    // Printed only if the build changed the field, so the extra line marks a value that was not
    // typed in.
    if (c.ExcentDiam != excent)
        tltool::out() << "ExcentDiam " << Num(c.ExcentDiam) << "\n";
    if (c.RadEquiv != radEquiv)
        tltool::out() << "RadEquiv " << Num(c.RadEquiv) << "\n";
    return result < 0 ? 1 : 0;
}

// Being file-scope objects, both commands are constructed, and so registered, without a call from
// elsewhere.
tltool::Command profileCmd("profile", "profile LIB.xml IDENT [--shank]  print a cutter's cutting profile", CmdProfile);
tltool::Command profileTypeCmd("profile-type",
                               "profile-type TYPE NAME=VALUE ... [step=DIAM,LEN,ANG] [--shank]  profile of a cutter "
                               "built from its type and dimensions (D Ds L Lt R A dp Lc dd Ld Ca Lp Lm Dm De DL r2 "
                               "E1 F1 E2 F2 B ur Pil st)",
                               CmdProfileType);

} // namespace
