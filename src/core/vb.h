#pragma once
// The number rules of the program's files and settings, as the original Basic
// run-time had them: Str, CStr, Format, Val, CInt, CLng, CSng, CDbl. Numbers
// are always written and read with "."; the system locale is never consulted.

#include <QString>
#include <concepts>
#include <stdexcept>

namespace vb {

// A run-time error that ends the procedure that raised it (overflow, type
// mismatch, subscript out of range ...). Numbers as the Basic run-time's:
// 5 invalid call, 6 overflow, 9 subscript out of range, 11 division by zero,
// 13 type mismatch.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

enum ErrorNumber { InvalidCall = 5, Overflow = 6, SubscriptOutOfRange = 9, DivisionByZero = 11, TypeMismatch = 13 };

// The run-time's description of an error number ("Overflow", "Type mismatch" ...).
QString ErrorDescription(int number);

// One step of a handler whose errors are skipped: a failure in it is passed
// over and the handler goes on with its next step.
template <typename F>
void ResumeNext(F&& etape)
{
    try {
        etape();
    } catch (const std::exception&) {
    }
}
// Throws RuntimeError(number, ErrorDescription(number)).
[[noreturn]] void Raise(int number);

// Str: a leading blank for a number >= 0, "-" otherwise; no "0" before the
// point (" .05", "-.5"); Single keeps 7 significant digits, Double 15;
// exponent form as the run-time writes it (" 1E-05", " 1.5E+20").
QString Str(double value);
QString Str(float value);
QString Str(int value);
QString Str(long long value);
// Exact overloads so that sizes (qsizetype) and unsigned counts are not ambiguous.
QString Str(long value);
QString Str(unsigned int value);
QString Str(unsigned long value);

// How many number texts this thread has made in the run-time's spelling of
// a value that is not finite ("1.#INF", "-1.#IND"), by Str, CStr or Format:
// a writer compares the count around a line to refuse writing one.
unsigned long long Textes_Non_Finis();

// CStr: as Str without the leading blank.
QString CStr(double value);
QString CStr(float value);
QString CStr(int value);
QString CStr(long long value);
QString CStr(bool value); // "True" / "False"
QString CStr(long value);
QString CStr(unsigned int value);
QString CStr(unsigned long value);

// Format with the patterns the program uses: "0", "0.0", "0.00", "0.000",
// "0.0000", "#0.###", "####0.00000", "00", "000", "0000", "#", "#.##",
// "General Number", "Fixed", "Standard", "Percent", "Scientific", "0.00E+00",
// date and time patterns are not numbers and are not handled here.
// Rounding is half away from zero on the decimal text, as the run-time does.
QString Format(double value, const QString& pattern);
// Format(value) without a pattern: as CStr.
QString Format(double value);

// Format of a Single: the value is first rounded to its 7 significant digits
// (as the run-time does with a Single), so a float that holds 2.675 formats
// "0.00" as "2.68", not as its double value 2.67499995... would. The templates
// below pick these for a float argument (an exact match beats the promotion
// to double) and stay out of the way for every other type.
QString FormatSingle(float value, const QString& pattern);
QString FormatSingle(float value);
template <class T>
    requires std::same_as<T, float>
QString Format(T value, const QString& pattern)
{
    return FormatSingle(value, pattern);
}
template <class T>
    requires std::same_as<T, float>
QString Format(T value)
{
    return FormatSingle(value);
}

// Val: the leading number of a text; blanks (space, tab, LF) are skipped
// anywhere, "." is the only decimal point, "&H" and "&O" prefixes read hex
// and octal; "1e3" reads 1000. No number gives 0.
double Val(const QString& text);
// The same on a part of a line, without copying it.
double Val(QStringView text);

// Checked conversions. Halves round to even. Out of range: RuntimeError(Overflow).
// A text that is not a number: RuntimeError(TypeMismatch).
int CInt(double value);  // -32768 .. 32767
int CLng(double value);  // 32-bit
float CSng(double value);
int CInt(const QString& text);
int CLng(const QString& text);
float CSng(const QString& text);
double CDbl(const QString& text);
bool CBool(const QString& text); // "True"/"False" (any case) or a number (0 = False)

// Is the text a number as the run-time's IsNumeric tells (blanks around,
// sign, ".", exponent; "" is not).
bool IsNumeric(const QString& text);

// Fix and Int: truncation toward zero, and floor.
double Fix(double value);
double Int(double value);

// Round(value, digits): halves to even, as the run-time's Round.
double Round(double value, int digits = 0);

} // namespace vb
