// Turning tools: what the dialog's fields write into the edited tool.

#include <gtest/gtest.h>

#include "geometry/tournage_edition.h"

using namespace Tournage_Edition;

namespace {

// Two tools, one known by its UID and the other only by its Ident; both lists of the library count
// from 1.
ToolListe deuxOutils()
{
    ToolListe lib;
    lib.NB_Tool = 2;
    lib.Cutters.resize(2);
    lib.Cutters[1].UID = "u1";
    lib.Cutters[2].Ident = "T2";
    return lib;
}

} // namespace

TEST(TurningEdition, EditedToolFollowsItsIdentity)
{
    ToolListe lib = deuxOutils();
    EXPECT_EQ(Outil(lib, Choisir(lib, 0)), nullptr);
    EXPECT_EQ(Outil(lib, Choisir(lib, 3)), nullptr);
    // The choice remembers the tool's identity beside its index, and Outil gives a null pointer
    // when either no longer fits.
    const OutilEdite e = Choisir(lib, 2);
    EXPECT_EQ(Outil(lib, e), &lib.Cutters[2]);
    // A deletion renumbers: index 2 now names nothing, then another tool.
    lib.Cutters.resize(1);
    EXPECT_EQ(Outil(lib, e), nullptr);
    lib.Cutters.resize(2);
    lib.Cutters[2].Ident = "other";
    EXPECT_EQ(Outil(lib, e), nullptr);
}

TEST(TurningEdition, LengthsAndFields)
{
    Cutter c;
    // Reading stops at the comma, so "12,5" is 12.
    EXPECT_FLOAT_EQ(Lire_Longueur(c, "12,5"), 12.f);
    EXPECT_FLOAT_EQ(Lire_Longueur(c, "abc"), 0.f);
    c.Unit = "In";
    // Lengths are kept in millimetres and converted for a tool in inches: 1 is stored as 25.4 and
    // shown as "1" again.
    EXPECT_FLOAT_EQ(Lire_Longueur(c, "1"), 25.4f);
    EXPECT_EQ(Afficher_Longueur(c, 25.4), "1");

    Cutter t;
    t.LatheHolder.ReliefAngle = 6;
    Choisir_Style(t, "F");
    EXPECT_FLOAT_EQ(t.LatheHolder.LeadAngle, -1.f);
    EXPECT_FLOAT_EQ(Angle_Resultant(t.LatheHolder), 85.f); // 91 - relief
    Choisir_Longueur_L(t, 150);
    EXPECT_FLOAT_EQ(t.TotalLen, 150.f);
    EXPECT_FLOAT_EQ(t.LatheHolder.L, 150.f);

    EXPECT_EQ(t.NbInsert, 0);
    // Creates the insert if there is none; the second call below must return the same one with its
    // radius kept.
    Premiere_Plaquette(t).CornerRadius = 0.4f;
    EXPECT_EQ(t.NbInsert, 1);
    EXPECT_FLOAT_EQ(t.Insert[1].CornerRadius, 0.4f);
    Premiere_Plaquette(t);
    EXPECT_FLOAT_EQ(t.Insert[1].CornerRadius, 0.4f);
}

TEST(TurningEdition, UnknownConnectionEmptiesNameAndKind)
{
    Cutter c;
    c.CpUp.Name = "HSK63";
    c.CpUp.Type = "FORM";
    // A name that is not found clears both fields, so the old type cannot stay behind without its
    // name.
    Choisir_Connexion(c, "no such plug name");
    EXPECT_EQ(c.CpUp.Name, "");
    EXPECT_EQ(c.CpUp.Type, "");
}
