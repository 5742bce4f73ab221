#include "model/cutparam.h"

#include "core/commun_xml.h"
#include "core/vb.h"

namespace {
[[noreturn]] void badIndex()
{
    throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}
} // namespace

int& CutParam::Fn(int n)
{
    switch (n) {
    case 1: return F1; case 2: return F2; case 3: return F3; case 4: return F4; case 5: return F5;
    case 6: return F6; case 7: return F7; case 8: return F8; case 9: return F9;
    }
    badIndex();
}

float& CutParam::Pc_Fn(int n)
{
    switch (n) {
    case 2: return Pc_F2; case 3: return Pc_F3; case 4: return Pc_F4; case 5: return Pc_F5;
    case 6: return Pc_F6; case 7: return Pc_F7; case 8: return Pc_F8; case 9: return Pc_F9;
    }
    badIndex();
}

int& CutParam::Sn(int n)
{
    switch (n) {
    case 1: return S; case 2: return S2; case 3: return S3; case 4: return S4; case 5: return S5;
    case 6: return S6; case 7: return S7; case 8: return S8; case 9: return S9;
    }
    badIndex();
}

float& CutParam::Pc_Sn(int n)
{
    switch (n) {
    case 2: return Pc_S2; case 3: return Pc_S3; case 4: return Pc_S4; case 5: return Pc_S5;
    case 6: return Pc_S6; case 7: return Pc_S7; case 8: return Pc_S8; case 9: return Pc_S9;
    }
    badIndex();
}

int& CutParam::Lubn(int n)
{
    switch (n) {
    case 1: return Lub; case 2: return Lub2; case 3: return Lub3; case 4: return Lub4; case 5: return Lub5;
    case 6: return Lub6; case 7: return Lub7; case 8: return Lub8; case 9: return Lub9;
    }
    badIndex();
}

float& CutParam::Depthn(int n)
{
    switch (n) {
    case 1: return Depth1; case 2: return Depth2; case 3: return Depth3; case 4: return Depth4; case 5: return Depth5;
    }
    badIndex();
}

float& CutParam::Pc_Dn(int n)
{
    switch (n) {
    case 1: return Pc_D1; case 2: return Pc_D2; case 3: return Pc_D3; case 4: return Pc_D4; case 5: return Pc_D5;
    }
    badIndex();
}

bool CutParam::sameKey(const CutParam& o) const
{
    return WorkMat == o.WorkMat && ToolMat == o.ToolMat && WorkGroup == o.WorkGroup
        && TypeOfApplication == o.TypeOfApplication;
}

namespace CutParamFile {

namespace {

using W = When;
using K = Kind;

Field txt(const char* n, QString CutParam::*m, W w, bool trimmed = false)
{
    Field f{n, K::Text, false, trimmed, w};
    f.text = m;
    return f;
}
Field comment(const char* n, QString CutParam::*m)
{
    Field f = txt(n, m, W::WhenSet, true);
    f.lineBreaks = true;
    return f;
}
Field integer(const char* n, int CutParam::*m, W w, K k = K::Integer, bool scaled = false)
{
    Field f{n, k, scaled, false, w};
    f.integer = m;
    return f;
}
Field lng(const char* n, int CutParam::*m, W w, bool scaled = false)
{
    return integer(n, m, w, K::Long, scaled);
}
Field sng(const char* n, float CutParam::*m, W w, bool scaled = false)
{
    Field f{n, K::Single, scaled, false, w};
    f.single = m;
    return f;
}
Field date(const char* n, double CutParam::*m, W w)
{
    Field f{n, K::Date, false, false, w};
    f.date = m;
    return f;
}

std::vector<Field> build()
{
    using P = CutParam;
    constexpr bool scaled = true;
    return {
        txt("Description", &P::Description, W::Never),
        txt("CutMaterial", &P::CutMaterial, W::WhenSet, true),
        txt("CutSubMaterial", &P::CutSubMaterial, W::WhenSet, true),
        txt("WorkMat", &P::WorkMat, W::Always, true),
        txt("ToolMat", &P::ToolMat, W::Always, true),
        txt("WorkGroup", &P::WorkGroup, W::WhenSet, true),
        txt("TypeOfApplication", &P::TypeOfApplication, W::WhenSet, true),
        integer("TypeOfUse", &P::TypeOfUse, W::NotZero),
        integer("TypeOfStrategy", &P::TypeOfStrategy, W::AboveZero),
        sng("Fz", &P::Fz, W::AboveZero, scaled),
        sng("Vc", &P::Vc, W::AboveZero, scaled),
        sng("Pc_F2", &P::Pc_F2, W::AboveZero), sng("Pc_F3", &P::Pc_F3, W::AboveZero),
        sng("Pc_F4", &P::Pc_F4, W::AboveZero), sng("Pc_F5", &P::Pc_F5, W::AboveZero),
        sng("Pc_F6", &P::Pc_F6, W::AboveZero), sng("Pc_F7", &P::Pc_F7, W::AboveZero),
        sng("Pc_F8", &P::Pc_F8, W::AboveZero), sng("Pc_F9", &P::Pc_F9, W::AboveZero),
        lng("F1", &P::F1, W::AboveZero, scaled),
        lng("F2", &P::F2, W::AboveZero, scaled), lng("F3", &P::F3, W::AboveZero, scaled),
        lng("F4", &P::F4, W::AboveZero, scaled), lng("F5", &P::F5, W::AboveZero, scaled),
        lng("F6", &P::F6, W::AboveZero, scaled), lng("F7", &P::F7, W::AboveZero, scaled),
        lng("F8", &P::F8, W::AboveZero, scaled), lng("F9", &P::F9, W::AboveZero, scaled),
        lng("Rapide", &P::Rapide, W::AboveZero, scaled),
        sng("Pc_Rapide", &P::Pc_Rapide, W::AboveZero),
        lng("S", &P::S, W::AboveZero),
        lng("S2", &P::S2, W::AboveZero), lng("S3", &P::S3, W::AboveZero),
        lng("S4", &P::S4, W::AboveZero), lng("S5", &P::S5, W::AboveZero),
        lng("S6", &P::S6, W::AboveZero), lng("S7", &P::S7, W::AboveZero),
        lng("S8", &P::S8, W::AboveZero), lng("S9", &P::S9, W::AboveZero),
        sng("Pc_S2", &P::Pc_S2, W::AboveZero), sng("Pc_S3", &P::Pc_S3, W::AboveZero),
        sng("Pc_S4", &P::Pc_S4, W::AboveZero), sng("Pc_S5", &P::Pc_S5, W::AboveZero),
        sng("Pc_S6", &P::Pc_S6, W::AboveZero), sng("Pc_S7", &P::Pc_S7, W::AboveZero),
        sng("Pc_S8", &P::Pc_S8, W::AboveZero), sng("Pc_S9", &P::Pc_S9, W::AboveZero),
        txt("Code_Lub", &P::Code_Lub, W::WhenSet),
        integer("Lub", &P::Lub, W::AboveZero),
        integer("Lub2", &P::Lub2, W::AboveZero), integer("Lub3", &P::Lub3, W::AboveZero),
        integer("Lub4", &P::Lub4, W::AboveZero), integer("Lub5", &P::Lub5, W::AboveZero),
        integer("Lub6", &P::Lub6, W::AboveZero), integer("Lub7", &P::Lub7, W::AboveZero),
        integer("Lub8", &P::Lub8, W::AboveZero), integer("Lub9", &P::Lub9, W::AboveZero),
        sng("Depth1", &P::Depth1, W::AboveZero, scaled), sng("Depth2", &P::Depth2, W::AboveZero, scaled),
        sng("Depth3", &P::Depth3, W::AboveZero, scaled), sng("Depth4", &P::Depth4, W::AboveZero, scaled),
        sng("Depth5", &P::Depth5, W::AboveZero, scaled),
        sng("Pc_D1", &P::Pc_D1, W::AboveZero), sng("Pc_D2", &P::Pc_D2, W::AboveZero),
        sng("Pc_D3", &P::Pc_D3, W::AboveZero), sng("Pc_D4", &P::Pc_D4, W::AboveZero),
        sng("Pc_D5", &P::Pc_D5, W::AboveZero),
        integer("AutoStep", &P::AutoStep, W::AboveZero),
        sng("AP", &P::AP, W::AboveZero, scaled),
        sng("AE", &P::AE, W::AboveZero, scaled),
        sng("AE_Max", &P::AE_Max, W::AboveZero, scaled),
        sng("AP_P", &P::AP_P, W::AboveZero),
        sng("AE_P", &P::AE_P, W::AboveZero),
        sng("AE_Max_P", &P::AE_Max_P, W::AboveZero),
        sng("PlungeAngle", &P::PlungeAngle, W::AboveZero),
        txt("PlungeType", &P::PlungeType, W::WhenSet),
        lng("CuttingTime", &P::CuttingTime, W::AboveZero),
        sng("Surep", &P::Surep, W::AboveZero, scaled),
        sng("Tol", &P::Tol, W::AboveZero, scaled),
        integer("Valide", &P::Valide, W::AboveZero),
        date("UpDate", &P::UpDate, W::AboveZero),
        comment("Comment", &P::Comment),
    };
}

} // namespace

const std::vector<Field>& declaredOrder()
{
    static const std::vector<Field> fields = build();
    return fields;
}

const std::vector<Field>& fileOrder()
{
    static const std::vector<Field> fields = [] {
        static const char* const order[] = {
            "ToolMat", "WorkMat", "WorkGroup", "CutMaterial", "CutSubMaterial", "TypeOfApplication",
            "TypeOfStrategy", "TypeOfUse", "AutoStep",
            "Vc", "Fz", "AP", "AE", "AE_Max",
            "AP_P", "AE_P", "AE_Max_P",
            "Pc_F2", "Pc_F3", "Pc_F4", "Pc_F5", "Pc_F6", "Pc_F7", "Pc_F8", "Pc_F9",
            "Pc_S2", "Pc_S3", "Pc_S4", "Pc_S5", "Pc_S6", "Pc_S7", "Pc_S8", "Pc_S9",
            "Pc_D1", "Pc_D2", "Pc_D3", "Pc_D4", "Pc_D5",
            "Depth1", "Depth2", "Depth3", "Depth4", "Depth5",
            "Rapide", "Pc_Rapide",
            "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
            "S", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9",
            "Lub", "Lub2", "Lub3", "Lub4", "Lub5", "Lub6", "Lub7", "Lub8", "Lub9",
            "Code_Lub", "CuttingTime", "Surep", "Tol", "Valide", "PlungeAngle", "PlungeType",
            "UpDate", "Comment",
        };
        std::vector<Field> out;
        for (const char* name : order)
            out.push_back(*find(QString::fromLatin1(name)));
        return out;
    }();
    return fields;
}

const Field* find(const QString& name)
{
    for (const Field& f : declaredOrder())
        if (name == QLatin1String(f.name)) return &f;
    return nullptr;
}

double number(const CutParam& p, const Field& f)
{
    if (f.integer) return p.*(f.integer);
    if (f.single) return p.*(f.single);
    if (f.date) return p.*(f.date);
    return 0;
}

QString text(const CutParam& p, const Field& f)
{
    if (!f.text) return QString();
    const QString& t = p.*(f.text);
    return f.trimmed ? Commun_XML::TrimBlancs(t) : t; // blanks only: tabs and line breaks are kept
}

namespace {
// The secondary feed (2 .. 6) whose ratio the field is, 0 for any other field.
int avanceDuRapport(const Field& f)
{
    static float CutParam::* const rapports[] = {&CutParam::Pc_F2, &CutParam::Pc_F3, &CutParam::Pc_F4,
                                                 &CutParam::Pc_F5, &CutParam::Pc_F6};
    for (int k = 0; k < 5; ++k)
        if (f.single && f.single == rapports[k])
            return k + 2;
    return 0;
}
} // namespace

bool isWritten(const CutParam& p, const Field& f)
{
    switch (f.when) {
    case When::Never: return false;
    case When::Always: return true;
    case When::WhenSet: return !text(p, f).isEmpty();
    case When::NotZero: return number(p, f) != 0;
    case When::AboveZero:
        // The ratio of a feed the set holds at 0 ("no such feed") is written
        // at 0 too: without it the feed would read back as one the
        // completion fills. A held feed that is not 0 reads back as it is
        // without its ratio: a ratio of 0 beside it would only add a line.
        if (number(p, f) > 0)
            return true;
        if (number(p, f) != 0)
            return false;
        if (const int k = avanceDuRapport(f); k != 0 && p.avanceTenue(k))
            return p.Fn(k) == 0;
        return false;
    }
    return false;
}

} // namespace CutParamFile
