#pragma once
// The expression evaluator of the dimension boxes: numbers, + - * / \ % ^,
// parentheses, eight functions and named variables. It never raises: every
// problem is one message on the status line and evaluation goes on with 0 in
// place of what cannot be read.
//
// Precedence, highest first: a function call, a parenthesis, a number or a
// variable; "^"; a sign ("-2^2" is -4, "2*-3" is -6, "2^-1" is 0.5);
// "*", "/", "\", "%"; "+", "-". Binary operators group from the left
// ("8/2/2" is 2, "2^3^2" is 64).

#include <QString>
#include <memory>
#include <vector>

// Vars is both the table of variables and one variable (Nom, Valeur).
// Names are compared exactly, case included.
class Vars {
public:
    Vars() = default;
    Vars(const QString& nom, double valeur) : nom_(nom), valeur_(valeur) {}
    Vars(const Vars&) = delete;
    Vars& operator=(const Vars&) = delete;

    double Valeur() const { return valeur_; }
    void setValeur(double v) { valeur_ = v; }
    QString Nom() const { return nom_; }
    void setNom(const QString& n) { nom_ = n; }

    void Clear() { items_.clear(); }
    bool Existe(const QString& nom) const;
    // Adds a variable under its name and returns it; a name already in the
    // table gives the variable already there, with the new value.
    Vars* Add(const QString& nom, double valeur);
    // The variable of that name, or at that position (1 to Count); nullptr when none.
    Vars* Item(const QString& cle) const;
    Vars* Item(int position) const;
    int Count() const { return int(items_.size()); }
    void Remove(const QString& cle);
    void Remove(int position);

    // NewEnum: iteration over the variables in the order they were added.
    class const_iterator {
    public:
        explicit const_iterator(std::vector<std::unique_ptr<Vars>>::const_iterator i) : i_(i) {}
        const Vars& operator*() const { return **i_; }
        const Vars* operator->() const { return i_->get(); }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        std::vector<std::unique_ptr<Vars>>::const_iterator i_;
    };
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    QString nom_;
    double valeur_ = 0;
    std::vector<std::unique_ptr<Vars>> items_;
};

namespace mdlEval {

// The process-wide table of variables ("pi" is defined on first use).
Vars& VariablesEval();
// Start-up: empties the table and defines "pi" (4 x arctan(1)). Called by the
// main window's start-up before any box can be validated, and by tests.
void Initialiser_Variables();

// The value of the expression. Blanks are removed first; text left after the
// expression is reported and the value read so far is returned.
double Evaluer(const QString& expression);
// The same, and false when some part of the expression had no value and was
// read as 0 (a division by zero, an operand out of the integers, an unknown
// name, a value out of a function's domain, a result that is not finite...).
// Text left after the expression alone does not make it false.
bool Evaluer_Valeur(const QString& expression, double& valeur);
// Defines or changes a variable (an invalid name is reported, then defined
// all the same).
void Definir_Variable(const QString& nom, double valeur);
// Changes an existing variable; an unknown name is reported.
void Affecter_Variable(const QString& nom, double valeur);

// Sends the message with "%1" replaced once by the argument to the status line.
void Signaler(const QString& message, const QString& argument);

} // namespace mdlEval
