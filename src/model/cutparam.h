#pragma once
// One set of cutting conditions of a cutter or an assembly. A set is known
// within its owner by its key: WorkMat, ToolMat, WorkGroup, TypeOfApplication.
// Single fields are float, Integer and Long fields int, dates double (days).

#include <QString>
#include <vector>

struct CutParam {
    QString Description;       // name of the set as an imported file gives it; never written
    QString CutMaterial;       // workpiece material as the source gives it
    QString CutSubMaterial;
    QString WorkMat;           // key: machined material (material dictionary name)
    QString ToolMat;           // key: tool material or coating
    QString WorkGroup;         // key: work group
    QString TypeOfApplication; // key: application (operation name)
    int TypeOfUse = 0;         // 0 roughing, 1 finishing, 2 standard (texts 21 to 23)
    int TypeOfStrategy = 0;
    float Fz = 0;              // feed per tooth, mm (mm/rev for drills)
    float Vc = 0;              // cutting speed, m/min
    float Pc_F2 = 0, Pc_F3 = 0, Pc_F4 = 0, Pc_F5 = 0, Pc_F6 = 0, Pc_F7 = 0, Pc_F8 = 0, Pc_F9 = 0;
    int F1 = 0;                // feed rate Vf, mm/min
    int F2 = 0, F3 = 0, F4 = 0, F5 = 0, F6 = 0, F7 = 0, F8 = 0, F9 = 0;
    int Rapide = 0;            // rapid feed, mm/min
    float Pc_Rapide = 0;
    int S = 0;                 // spindle speed, rev/min
    int S2 = 0, S3 = 0, S4 = 0, S5 = 0, S6 = 0, S7 = 0, S8 = 0, S9 = 0;
    float Pc_S2 = 0, Pc_S3 = 0, Pc_S4 = 0, Pc_S5 = 0, Pc_S6 = 0, Pc_S7 = 0, Pc_S8 = 0, Pc_S9 = 0;
    QString Code_Lub;
    int Lub = 0;               // coolant (index in the coolant table)
    int Lub2 = 0, Lub3 = 0, Lub4 = 0, Lub5 = 0, Lub6 = 0, Lub7 = 0, Lub8 = 0, Lub9 = 0;
    float Depth1 = 0, Depth2 = 0, Depth3 = 0, Depth4 = 0, Depth5 = 0;
    float Pc_D1 = 0, Pc_D2 = 0, Pc_D3 = 0, Pc_D4 = 0, Pc_D5 = 0;
    int AutoStep = 0;
    float AP = 0;              // axial depth of cut, mm
    float AE = 0;              // radial width of cut, mm
    float AE_Max = 0;
    float AP_P = 0;            // ratios to the tool diameter
    float AE_P = 0;
    float AE_Max_P = 0;
    float PlungeAngle = 0;     // degrees
    QString PlungeType;
    int CuttingTime = 0;
    float Surep = 0;           // recommended stock, mm
    float Tol = 0;             // recommended tolerance, mm
    int Valide = 0;            // non-zero = validated data
    double UpDate = 0;         // date of the last update (days)
    QString Comment;           // line breaks CR LF
    // The secondary feeds F2..F6 whose value the set holds as given, 0
    // included: bit k for Fk, set when the file read carried the feed or its
    // ratio, or when the user typed one of them. A held feed at 0 means "no
    // such feed": the completion leaves it at 0 instead of making it F1, and
    // the native file writes its ratio 0, so that the set reads back as it was.
    unsigned AvancesTenues = 0;
    bool avanceTenue(int k) const { return k >= 2 && k <= 6 && (AvancesTenues >> k & 1u) != 0; }
    void tenirAvance(int k)
    {
        if (k >= 2 && k <= 6)
            AvancesTenues |= 1u << k;
    }

    // Indexed views of the numbered series. n outside the series' range
    // raises vb::RuntimeError(SubscriptOutOfRange).
    int& Fn(int n);            // 1 .. 9 -> F1 .. F9
    float& Pc_Fn(int n);       // 2 .. 9
    int& Sn(int n);            // 1 .. 9 -> S, S2 .. S9
    float& Pc_Sn(int n);       // 2 .. 9
    int& Lubn(int n);          // 1 .. 9 -> Lub, Lub2 .. Lub9
    float& Depthn(int n);      // 1 .. 5
    float& Pc_Dn(int n);       // 1 .. 5
    int Fn(int n) const { return const_cast<CutParam*>(this)->Fn(n); }
    float Pc_Fn(int n) const { return const_cast<CutParam*>(this)->Pc_Fn(n); }
    int Sn(int n) const { return const_cast<CutParam*>(this)->Sn(n); }
    float Pc_Sn(int n) const { return const_cast<CutParam*>(this)->Pc_Sn(n); }
    int Lubn(int n) const { return const_cast<CutParam*>(this)->Lubn(n); }
    float Depthn(int n) const { return const_cast<CutParam*>(this)->Depthn(n); }
    float Pc_Dn(int n) const { return const_cast<CutParam*>(this)->Pc_Dn(n); }

    // The set's key equals another's: the four key texts compared exactly.
    bool sameKey(const CutParam& other) const;
};

// How the native library file writes each field of a set (the Param block).
namespace CutParamFile {

enum class Kind { Text, Integer, Long, Single, Date };
// When a field is written: Never; Always; WhenSet (text not empty);
// NotZero (number not 0); AboveZero (number above 0).
enum class When { Never, Always, WhenSet, NotZero, AboveZero };

struct Field {
    const char* name;          // element name = field name
    Kind kind;
    bool scaled;               // divided by the owner's unit factor in the file, multiplied back on reading
    bool trimmed;              // trimmed of blanks at both ends when written (the texts of the key and of the source material, the comment)
    When when;
    QString CutParam::* text = nullptr;
    int CutParam::* integer = nullptr; // Integer and Long
    float CutParam::* single = nullptr;
    double CutParam::* date = nullptr;
    bool lineBreaks = false;   // a text whose line breaks are written as backslash and "n"
};

// Every field in declared order.
const std::vector<Field>& declaredOrder();
// The fields in the order the file's Param block writes them: the key and
// source texts (ToolMat first), strategy, use, speeds and widths, ratios,
// depths, rapid, feeds, spindle speeds, coolants, then the recommendations,
// the date and the comment. Description is left out (it is never written).
const std::vector<Field>& fileOrder();
// The field of that name (exact case), nullptr when none.
const Field* find(const QString& name);
// Whether the field of this set is written, by its condition (trimmed texts
// are tested after trimming); the ratio of a held feed is written at 0 too.
bool isWritten(const CutParam& p, const Field& f);
// The field's numeric value (0 for a text field).
double number(const CutParam& p, const Field& f);
// The field's text as held (trimmed when the field is trimmed); "" for a number.
QString text(const CutParam& p, const Field& f);

} // namespace CutParamFile
