/*
 * Evaluates arithmetic text by recursive descent, computing values while it reads from left to
 * right, with no tree kept. Each precedence level calls the next tighter one, and a parenthesis or
 * a function argument comes back to the top level. Named values come from a process-wide table
 * searched in order. Problems go through one reporting function, which also raises a shared
 * counter; the checked form of evaluation clears it first and reads it after, to tell a true 0
 * from a substituted one. Table and counter have no lock, so evaluations must not overlap on two
 * threads.
 */
#include "core/mdleval.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"

// ---------------------------------------------------------------- Vars

bool Vars::Existe(const QString& nom) const
{
    for (const auto& v : items_)
        if (v->nom_ == nom)
            return true;
    return false;
}

// The table owns each variable as its own heap object, so a pointer returned here survives later
// additions, even when the vector grows. It dies when the variable is removed or the table
// cleared.
Vars* Vars::Add(const QString& nom, double valeur)
{
    if (Vars* deja = Item(nom)) {
        deja->valeur_ = valeur;
        return deja;
    }
    items_.push_back(std::make_unique<Vars>(nom, valeur));
    return items_.back().get();
}

Vars* Vars::Item(const QString& cle) const
{
    for (const auto& v : items_)
        if (v->nom_ == cle)
            return v.get();
    return nullptr;
}

Vars* Vars::Item(int position) const
{
    // Positions are 1-based while the vector starts at 0: position 1 is items_[0].
    if (position < 1 || position > Count())
        return nullptr;
    return items_[size_t(position - 1)].get();
}

void Vars::Remove(const QString& cle)
{
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if ((*it)->nom_ == cle) {
            items_.erase(it);
            // The erase invalidates the iterator, so the loop must be left at once.
            return;
        }
}

void Vars::Remove(int position)
{
    if (position >= 1 && position <= Count())
        items_.erase(items_.begin() + (position - 1));
}

// ---------------------------------------------------------------- mdlEval

namespace mdlEval {

namespace {

const QString MsgAttendu = QStringLiteral("'%1' attendu");

// Operations of the current evaluation that had no value of their own and
// were read as 0 (a division by zero with "/" is one, though not reported).
int& sansValeur()
{
    static int n = 0;
    return n;
}
const QString MsgVariableInconnue = QStringLiteral("Variable '%1' inconnue");
const QString MsgFonctionInconnue = QStringLiteral("Fonction '%1()' inconnue");
const QString MsgFinNonValide = QStringLiteral("'%1' non valide à la fin de l'expression");
const QString MsgNomNonValide = QStringLiteral("'%1' n'est pas un nom de variable valide");
// Cases the evaluator used to leave to the machine.
const QString MsgDivisionZero = QStringLiteral("Division par zéro : '%1' donne 0");
const QString MsgHorsEntier = QStringLiteral("'%1' hors des limites des entiers : l'opération donne 0");
const QString MsgHorsDomaine = QStringLiteral("Argument de '%1()' hors domaine : la fonction donne 0");
const QString MsgNonDefini = QStringLiteral("Résultat non défini : '%1' donne 0");
const QString MsgTropImbrique = QStringLiteral("Expression trop imbriquée : '%1' donne 0");

// Case is folded first, so A to Z pass too; accented letters and underscores do not.
bool estLettre(QChar c)
{
    const char16_t l = c.toLower().unicode();
    return l >= u'a' && l <= u'z';
}
bool estChiffre(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool estAdditif(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }
bool estMultiplicatif(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('%');
}

QString texteNombre(double v) { return QString::number(v, 'g', 15); }

class Analyseur {
public:
    explicit Analyseur(QString texte) : texte_(std::move(texte)) {}

    // Folding each term into valeur at once is what groups from the left: 8-3-2 goes 8, 5, 3.
    double Expression()
    {
        double valeur = Terme();
        while (estAdditif(courant())) {
            const QChar op = courant();
            lire();
            const double droite = Terme();
            valeur = op == QLatin1Char('+') ? valeur + droite : valeur - droite;
        }
        return valeur;
    }

    QString reste() const { return texte_.mid(pos_); }
    bool tropImbrique() const { return trop_; }

private:
    // Past the end this gives a null character, which is no digit, letter or operator, so the
    // reading loops stop there without testing the length.
    QChar courant() const { return pos_ < texte_.size() ? texte_.at(pos_) : QChar(); }
    void lire()
    {
        if (pos_ < texte_.size())
            ++pos_;
    }
    // A missing character is reported but nothing is skipped: "(1+2" still gives 3. After the
    // nesting bound it stays silent, since the text was cut there and already reported.
    void attendre(QChar c)
    {
        if (courant() == c)
            lire();
        else if (!trop_)
            Signaler(MsgAttendu, QString(c));
    }

    double Terme()
    {
        double valeur = Signe();
        while (estMultiplicatif(courant())) {
            const QChar op = courant();
            lire();
            const double droite = Signe();
            valeur = operation(op, valeur, droite);
        }
        return valeur;
    }

    // A sign applies to what follows it, "^" included: -2^2 is -(2^2).
    double Signe()
    {
        // Every recursive path passes through here or through Exposant, so guarding these two
        // bounds the whole descent. "((1))" reaches depth 3. The flag must be tested after the
        // guard is built, as the guard may set it.
        Profondeur garde(*this);
        if (trop_)
            return 0;
        if (courant() == QLatin1Char('-')) {
            lire();
            return -Signe();
        }
        if (courant() == QLatin1Char('+')) {
            lire();
            return Signe();
        }
        return Puissance();
    }

    double Puissance()
    {
        double valeur = Facteur();
        while (courant() == QLatin1Char('^')) {
            lire();
            const double exposant = Exposant();
            const double r = std::pow(valeur, exposant);
            // Only a result that stops being finite here is reported: 0^-1 becomes 0, and so does
            // (0-8)^0.5. An operand already infinite goes on as pow gives it, and Evaluer checks
            // the final value.
            if (!std::isfinite(r) && std::isfinite(valeur) && std::isfinite(exposant)) {
                Signaler(MsgNonDefini, QStringLiteral("^"));
                valeur = 0;
            } else {
                valeur = r;
            }
        }
        return valeur;
    }

    // The right operand of "^" may carry its own sign: 2^-1.
    double Exposant()
    {
        Profondeur garde(*this);
        if (trop_)
            return 0;
        if (courant() == QLatin1Char('-')) {
            lire();
            return -Exposant();
        }
        if (courant() == QLatin1Char('+')) {
            lire();
            return Exposant();
        }
        // Reading a factor, not a whole power, leaves a further "^" to the loop in Puissance:
        // 2^-1^2 is (2^-1)^2, 0.25.
        return Facteur();
    }

    double Facteur()
    {
        if (courant() == QLatin1Char('(')) {
            lire();
            const double v = Expression();
            attendre(QLatin1Char(')'));
            return v;
        }
        if (!estLettre(courant()))
            return Lire_Nombre();
        const QString nom = Lire_Nom();
        // A name followed by "(" is taken as a function, even when a variable has the same name.
        if (courant() == QLatin1Char('(')) {
            lire();
            const double v = Appel_Fonction(nom);
            attendre(QLatin1Char(')'));
            return v;
        }
        if (const Vars* var = VariablesEval().Existe(nom) ? VariablesEval().Item(nom) : nullptr)
            return var->Valeur();
        Signaler(MsgVariableInconnue, nom);
        return 0;
    }

    double Lire_Nombre()
    {
        // Nothing is consumed when no number starts here, so a stray character stays for the
        // callers: "#5" reads as 0 and Evaluer reports "#5" as left over.
        if (!estChiffre(courant()) && courant() != QLatin1Char('.'))
            return 0;
        QString t(courant());
        lire();
        while (estChiffre(courant())) {
            t += courant();
            lire();
        }
        // One point at most and no exponent form: "1.2.3" stops before ".3", and "1e3" reads 1 and
        // leaves "e3".
        if (courant() == QLatin1Char('.')) {
            t += courant();
            lire();
            while (estChiffre(courant())) {
                t += courant();
                lire();
            }
        }
        if (t == QLatin1String("."))
            return 0; // a lone point reads as no digits
        // "5." becomes "5" and ".5" becomes "0.5" before the conversion, which uses the C locale
        // so that the user's decimal separator plays no part.
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        if (t.startsWith(QLatin1Char('.')))
            t.prepend(QLatin1Char('0'));
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        return ok ? v : std::numeric_limits<double>::infinity(); // only a number too long to hold
    }

    QString Lire_Nom()
    {
        QString nom;
        // Digits may follow the first letter, so "x2" is one name, not a product.
        while (estLettre(courant()) || estChiffre(courant())) {
            nom += courant();
            lire();
        }
        return nom;
    }

    double Appel_Fonction(const QString& nom)
    {
        // A function name matches all in lower case or all in upper case: "cos" and "COS", but not
        // "Cos".
        auto est = [&nom](const char* minuscule) {
            const QString m = QLatin1String(minuscule);
            return nom == m || nom == m.toUpper();
        };
        // The angle is in radians, as the standard functions take it: cos(pi) is -1.
        if (est("cos"))
            return std::cos(Expression());
        if (est("sin"))
            return std::sin(Expression());
        if (est("tan"))
            return std::tan(Expression());
        if (est("abs"))
            return std::abs(Expression());
        if (est("acos") || est("asin")) {
            const double x = Expression();
            // Written as a negation so that a NaN, which fails both comparisons, is refused too.
            if (!(x >= -1 && x <= 1)) {
                Signaler(MsgHorsDomaine, nom);
                return 0;
            }
            return est("acos") ? Fonction::Arc_Cosinus(x) : Fonction::Arc_Sinus(x);
        }
        if (est("atan"))
            return std::atan(Expression());
        // Rounds down, not toward zero: int(-2.5) is -3.
        if (est("int"))
            return std::floor(Expression());
        Signaler(MsgFonctionInconnue, nom);
        return 0;
    }

    // Both operands of "\" and "%" become 32-bit integers, halves to even.
    static bool entier(double v, long long& resultat)
    {
        // 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding, and its negated form
        // also refuses NaN.
        const double r = std::nearbyint(v); // the default rounding: halves to even
        if (!(r >= -2147483648.0 && r <= 2147483647.0))
            return false;
        resultat = static_cast<long long>(r);
        return true;
    }

    double operation(QChar op, double gauche, double droite)
    {
        if (op == QLatin1Char('*'))
            return gauche * droite;
        if (op == QLatin1Char('/'))
        {
            if (droite == 0)
                ++sansValeur();
            return droite == 0 ? 0 : gauche / droite;
        }
        long long a = 0, b = 0;
        if (!entier(gauche, a)) {
            Signaler(MsgHorsEntier, texteNombre(gauche));
            return 0;
        }
        if (!entier(droite, b)) {
            Signaler(MsgHorsEntier, texteNombre(droite));
            return 0;
        }
        if (b == 0) {
            Signaler(MsgDivisionZero, QString(op));
            return 0;
        }
        return op == QLatin1Char('\\') ? double(a / b) : double(a % b);
    }

    // Nesting (parentheses, function calls, chains of signs) is bounded so
    // that no text can exhaust the stack: past the bound the rest of the text
    // is reported once and read as 0.
    struct Profondeur {
        explicit Profondeur(Analyseur& a) : a_(a)
        {
            // The count rises even once the flag is set, because the destructor always lowers it.
            // Level 500 still passes; level 501 trips the bound.
            if (++a_.profondeur_ > ProfondeurMax && !a_.trop_) {
                a_.trop_ = true;
                const QString reste = a_.reste();
                Signaler(MsgTropImbrique, reste.size() > 30 ? reste.left(30) + QStringLiteral("...") : reste);
                // Jumping to the end makes every pending loop see no more operators, so the calls
                // unwind without reading on.
                a_.pos_ = a_.texte_.size();
            }
        }
        ~Profondeur() { --a_.profondeur_; }
        Analyseur& a_;
    };
    static constexpr int ProfondeurMax = 500;

    QString texte_;
    qsizetype pos_ = 0;
    int profondeur_ = 0;
    bool trop_ = false;
};

// The same letters-then-digits rule as Lire_Nom: a name refused here could not be read back whole
// from an expression.
bool nomValide(const QString& nom)
{
    if (nom.isEmpty() || !estLettre(nom.at(0)))
        return false;
    for (QChar c : nom)
        if (!estLettre(c) && !estChiffre(c))
            return false;
    return true;
}

} // namespace

Vars& VariablesEval()
{
    static Vars table;
    // "pi" is there from the first use, even before the start-up defines it.
    static const bool pi = (table.Add(QStringLiteral("pi"), 4 * std::atan(1.0)), true);
    Q_UNUSED(pi);
    return table;
}

void Initialiser_Variables()
{
    // This drops "pi" as well, and the static initialiser in VariablesEval runs only once, so "pi"
    // must be defined again here.
    VariablesEval().Clear();
    Definir_Variable(QStringLiteral("pi"), 4 * std::atan(1.0));
}

void Signaler(const QString& message, const QString& argument)
{
    // Text left after an expression still leaves the value of what was read.
    if (message != MsgFinNonValide)
        ++sansValeur();
    QString m = message;
    // Replacing by position touches the first marker only, so a "%1" inside the argument, where
    // "%" may be an operator, is kept as typed.
    const qsizetype i = m.indexOf(QLatin1String("%1"));
    if (i >= 0)
        m.replace(i, 2, argument);
    ModuleGeneral::Message_Statut(m);
}

double Evaluer(const QString& expression)
{
    QString texte = expression;
    // Blanks go everywhere, even between digits: "1 000" reads as 1000.
    texte.remove(QLatin1Char(' '));
    Analyseur a(texte);
    double valeur = a.Expression();
    // Past the nesting bound the partial value means nothing; the message and the count were
    // already made.
    if (a.tropImbrique())
        return 0;
    const QString reste = a.reste();
    if (!reste.isEmpty())
        Signaler(MsgFinNonValide, reste);
    if (!std::isfinite(valeur)) {
        Signaler(MsgNonDefini, expression);
        valeur = 0;
    }
    return valeur;
}

bool Evaluer_Valeur(const QString& expression, double& valeur)
{
    // Signaler also counts for plain Evaluer calls and for refused variable names, so leftovers
    // must be cleared before this evaluation.
    sansValeur() = 0;
    valeur = Evaluer(expression);
    const bool ok = sansValeur() == 0;
    sansValeur() = 0;
    return ok;
}

void Definir_Variable(const QString& nom, double valeur)
{
    if (!nomValide(nom))
        Signaler(MsgNomNonValide, nom);
    if (Vars* v = VariablesEval().Existe(nom) ? VariablesEval().Item(nom) : nullptr)
        v->setValeur(valeur);
    else
        VariablesEval().Add(nom, valeur);
}

void Affecter_Variable(const QString& nom, double valeur)
{
    if (Vars* v = VariablesEval().Existe(nom) ? VariablesEval().Item(nom) : nullptr)
        v->setValeur(valeur);
    else
        Signaler(MsgVariableInconnue, nom);
}

} // namespace mdlEval
