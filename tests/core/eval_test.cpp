#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/mdleval.h"
#include "support/scripted_ui.h"

namespace {

struct Cas {
    const char* expression;
    double valeur;
    QStringList messages;
};

class Eval : public ::testing::Test {
protected:
    void SetUp() override { mdlEval::Initialiser_Variables(); }
    void TearDown() override { mdlEval::Initialiser_Variables(); }
};

} // namespace

TEST_F(Eval, ValuesAndMessages)
{
    const double pi = std::numbers::pi;
    const Cas cas[] = {
        // Precedence and grouping.
        {"2-3-4", -5, {}},
        {"2*3+4", 10, {}},
        {"4+2*3", 10, {}},
        {"10-2*3", 4, {}},
        {"8/2/2", 2, {}},
        {"1/2+1/2", 1, {}},
        {"2*(3+4)", 14, {}},
        {"2^3^2", 64, {}},
        {"2*3^2", 18, {}},
        {"7\\2*2", 6, {}},
        // Signs.
        {"-2^2", -4, {}},
        {"2*-3", -6, {}},
        {"2^-1", 0.5, {}},
        {"-3", -3, {}},
        {"--3", 3, {}},
        {"2--3", 5, {}},
        {"+4", 4, {}},
        // Integer division and remainder: halves go to the even integer.
        {"7\\2", 3, {}},
        {"7%3", 1, {}},
        {"-7%3", -1, {}},
        {"7%-3", 1, {}},
        {"2.5\\1", 2, {}},
        {"3.5\\1", 4, {}},
        {"-7\\2", -3, {}},
        // Division by zero.
        {"5/0", 0, {}},
        {"5\\0", 0, {"Division par zéro : '\\' donne 0"}},
        {"5%0.4", 0, {"Division par zéro : '%' donne 0"}},
        // Operands outside the 32-bit range.
        {"3000000000\\2", 0, {"'3000000000' hors des limites des entiers : l'opération donne 0"}},
        {"7%2147483648", 0, {"'2147483648' hors des limites des entiers : l'opération donne 0"}},
        {"2147483647\\1", 2147483647, {}},
        // Missing operands read as 0 without a message.
        {"2*", 0, {}},
        {"*3", 0, {}},
        {"", 0, {}},
        // Blanks are removed first.
        {"1 0 + 2", 12, {}},
        {" .5 * 4 ", 2, {}},
        {"3.", 3, {}},
        {".", 0, {}},
        // Variables.
        {"2*pi", 2 * pi, {}},
        {"PI", 0, {"Variable 'PI' inconnue"}},
        {"x1+1", 1, {"Variable 'x1' inconnue"}},
        // Functions.
        {"cos(0)", 1, {}},
        {"SIN(pi/2)", 1, {}},
        {"abs(-2.5)", 2.5, {}},
        {"int(-2.5)", -3, {}},
        {"INT(2.9)", 2, {}},
        {"acos(-1)", pi, {}},
        {"asin(1)", pi / 2, {}},
        {"atan(1)*4", pi, {}},
        {"tan(0)", 0, {}},
        {"asin(2)", 0, {"Argument de 'asin()' hors domaine : la fonction donne 0"}},
        {"Cos(0)", 0, {"Fonction 'Cos()' inconnue", "')' attendu", "'0)' non valide à la fin de l'expression"}},
        // Parentheses and left-over text.
        {"(2+3", 5, {"')' attendu"}},
        {"2)", 2, {"')' non valide à la fin de l'expression"}},
        {"1.2.3", 1.2, {"'.3' non valide à la fin de l'expression"}},
        {"2#3", 2, {"'#3' non valide à la fin de l'expression"}},
        // Undefined results.
        {"(-8)^(1/3)", 0, {"Résultat non défini : '^' donne 0"}},
        {"0^-1", 0, {"Résultat non défini : '^' donne 0"}},
    };
    for (const Cas& c : cas) {
        ScriptedUi ui;
        const double v = mdlEval::Evaluer(QString::fromUtf8(c.expression));
        EXPECT_NEAR(v, c.valeur, 1e-12) << c.expression;
        EXPECT_EQ(ui.status2, c.messages) << c.expression;
    }
}

TEST_F(Eval, DeepNestingIsReportedNotACrash)
{
    for (const QString& e : {QString(200000, QLatin1Char('(')) + "1", QString(200000, QLatin1Char('-')) + "1",
                             QStringLiteral("cos(").repeated(100000), QStringLiteral("2^(-").repeated(100000)}) {
        ScriptedUi ui;
        EXPECT_EQ(mdlEval::Evaluer(e), 0);
        ASSERT_EQ(ui.status2.size(), 1); // one message, not one per level
        EXPECT_LT(ui.status2.first().size(), 100);
        EXPECT_TRUE(ui.status2.first().startsWith(QString::fromUtf8("Expression trop imbriquée"))) << ui.status2.first().left(80).toStdString();
    }
    // Nesting well within the bound is evaluated.
    ScriptedUi ui;
    EXPECT_EQ(mdlEval::Evaluer(QString(100, QLatin1Char('(')) + "7" + QString(100, QLatin1Char(')'))), 7);
    EXPECT_TRUE(ui.status2.isEmpty());
}

TEST_F(Eval, VariablesTable)
{
    ScriptedUi ui;
    Vars& t = mdlEval::VariablesEval();
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.Item(1)->Nom(), "pi");
    EXPECT_DOUBLE_EQ(t.Item("pi")->Valeur(), 4 * std::atan(1.0));
    EXPECT_FALSE(t.Existe("Pi"));

    mdlEval::Definir_Variable("d1", 12);
    mdlEval::Definir_Variable("d1", 16); // changes it, adds nothing
    EXPECT_EQ(t.Count(), 2);
    EXPECT_DOUBLE_EQ(mdlEval::Evaluer("d1/2"), 8);
    mdlEval::Affecter_Variable("d1", 4);
    EXPECT_DOUBLE_EQ(mdlEval::Evaluer("d1*d1"), 16);
    EXPECT_TRUE(ui.status2.isEmpty());

    mdlEval::Affecter_Variable("zz", 1);
    EXPECT_EQ(ui.lastStatus(), "Variable 'zz' inconnue");
    EXPECT_FALSE(t.Existe("zz"));

    // An invalid name is reported; the placeholder is replaced once only.
    mdlEval::Definir_Variable("1a%1", 3);
    EXPECT_EQ(ui.lastStatus(), "'1a%1' n'est pas un nom de variable valide");

    // A name differing only in case is a variable of its own.
    mdlEval::Definir_Variable("PI", 3);
    EXPECT_DOUBLE_EQ(mdlEval::Evaluer("PI"), 3);
    EXPECT_DOUBLE_EQ(mdlEval::Evaluer("pi"), std::numbers::pi);

    QStringList noms;
    for (const Vars& v : t)
        noms << v.Nom();
    EXPECT_EQ(noms, (QStringList{"pi", "d1", "1a%1", "PI"}));
    t.Remove("d1");
    t.Remove(1);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Item(1)->Nom(), "1a%1");
    EXPECT_EQ(t.Item(3), nullptr);
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
}
