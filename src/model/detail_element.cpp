/*
 * Carries the data of one library element to the detail window and back. The selection is first
 * turned into a small record of kind, index, UID and name; that record then serves both to fill
 * the fields and, later, to find the element again. Writing back checks that the index still holds
 * the same element before touching it, and only a completed write marks the library as modified.
 * Components and cutters share their common fields through a pair of templates, while assemblies
 * are handled separately.
 */
#include "model/detail_element.h"

#include "core/modulegeneral.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/library.h"

namespace DetailElement {

namespace {

// With a UID the name is ignored, so a renamed element is still recognised. Without one, the
// candidate must also lack a UID and have the same name; an element that has received a UID since
// then no longer matches.
bool estLeMeme(const Element& e, const QString& uid, const QString& ident)
{
    if (!e.uid.isEmpty())
        return uid == e.uid;
    return uid.isEmpty() && ident == e.ident;
}

// The leading number of a typed text into a single-precision field; a number
// too large for it leaves the field as it was.
void lireReel(const QString& texte, float& champ)
{
    // The conversion throws before the assignment takes place, which is what keeps the old value.
    // The error stops here, so the remaining fields are still written.
    try {
        champ = vb::CSng(vb::Val(texte));
    } catch (const vb::RuntimeError&) {
    }
}

// Whole number, halves to even; too large leaves the field as it was.
void lireEntier(const QString& texte, int& champ)
{
    // 2.5 becomes 2 and 3.5 becomes 4.
    try {
        champ = vb::CLng(vb::Val(texte));
    } catch (const vb::RuntimeError&) {
    }
}

// Fields shared by components and cutters.
template <typename R>
void remplirCommun(const R& r, Champs& c)
{
    c.TextMaxRotation = Texte_Nombre(r.MaxSpindleSpeed);
    c.TextWeight = Texte_Nombre(r.Weight);
    c.TextFabricant = r.Fabricant;
    c.TextREF_Fabricant = r.REF_Fabricant;
    c.TextPrix = r.Price;
    c.CheckConsiderClampUp = r.ConsiderClampUp == 1;
    c.TextMaxClampUp = Texte_Nombre(r.MaxClampUp);
    c.TextMinClampUp = Texte_Nombre(r.MinClampUp);
    c.CheckConsiderClampDown = r.ConsiderClampDown == 1;
    c.TextMaxClampDown = Texte_Nombre(r.MaxClampDown);
    c.TextMinClampDown = Texte_Nombre(r.MinClampDown);
}

// Counterpart of remplirCommun(); a field added to one belongs in the other too. Each number is
// read on its own, while manufacturer, reference and price are taken as typed.
template <typename R>
void ecrireCommun(const Champs& c, R& r)
{
    lireReel(c.TextMaxRotation, r.MaxSpindleSpeed);
    lireReel(c.TextWeight, r.Weight);
    r.Fabricant = c.TextFabricant;
    r.REF_Fabricant = c.TextREF_Fabricant;
    r.Price = c.TextPrix;
    r.ConsiderClampUp = c.CheckConsiderClampUp ? 1 : 0;
    lireReel(c.TextMaxClampUp, r.MaxClampUp);
    lireReel(c.TextMinClampUp, r.MinClampUp);
    r.ConsiderClampDown = c.CheckConsiderClampDown ? 1 : 0;
    lireReel(c.TextMaxClampDown, r.MaxClampDown);
    lireReel(c.TextMinClampDown, r.MinClampDown);
}

} // namespace

QString Texte_Nombre(double valeur)
{
    // Single-precision fields show their 7 significant digits, without the
    // exponent form and with a "0" before the point.
    const double arrondi = QString::number(valeur, 'g', 7).toDouble();
    // Fixed notation avoids the exponent, and the padding zeros are then cut: 0.1 in single
    // precision gives "0.1000000", then "0.1"; 12000 gives "12000.0000000", then "12000". The
    // search for a point protects the zeros of a text without one.
    QString t = QString::number(arrondi, 'f', 7);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A tiny negative such as -0.00000001 is cut down to "-0" by the seven decimals.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString Completer_Prix(const QString& prix)
{
    // Must come first, as back() requires a non-empty text.
    if (prix.isEmpty())
        return prix;
    // Only the last character counts, so completing "12 €" again changes nothing.
    const QChar fin = prix.back();
    if (fin == QLatin1Char('$') || fin == QChar(0x20AC) || fin == QLatin1Char('F'))
        return prix;
    return prix + QStringLiteral(" \u20AC");
}

Element Element_Selectionne()
{
    const ToolListe& lib = model::library();
    Element e;
    // The three tests are not exclusive: each valid one replaces the whole record, so their order
    // sets the precedence. With component 4 and assembly 2 both selected, the result is assembly
    // 2.
    if (lib.Holders.valid(lib.Sel_Comp)) {
        const Holder& h = lib.Holders[lib.Sel_Comp];
        e = {Genre::Composant, lib.Sel_Comp, h.UID, h.Ident};
    }
    if (lib.Cutters.valid(lib.Sel_Tool)) {
        const Cutter& c = lib.Cutters[lib.Sel_Tool];
        e = {Genre::Outil, lib.Sel_Tool, c.UID, c.Ident};
    }
    if (lib.Tools.valid(lib.Sel_Assm)) {
        const Tool& t = lib.Tools[lib.Sel_Assm];
        e = {Genre::Assemblage, lib.Sel_Assm, t.UID, t.Ident};
    }
    return e;
}

// An index that is no longer valid gives the same empty fields as no element. Unlike Ecrire(),
// this does not compare UID or name.
Champs Remplir(const Element& e)
{
    const ToolListe& lib = model::library();
    Champs c;
    switch (e.genre) {
    case Genre::Composant:
        if (lib.Holders.valid(e.index)) {
            remplirCommun(lib.Holders[e.index], c);
            c.TextToolLife = QStringLiteral("0");
            c.TextNoticeTime = QStringLiteral("0");
        }
        break;
    case Genre::Outil:
        if (lib.Cutters.valid(e.index)) {
            const Cutter& r = lib.Cutters[e.index];
            remplirCommun(r, c);
            c.TextToolLife = Texte_Nombre(r.ToolLife);
            c.TextNoticeTime = Texte_Nombre(r.NoticeLife);
        }
        break;
    case Genre::Assemblage:
        if (lib.Tools.valid(e.index)) {
            const Tool& t = lib.Tools[e.index];
            c.TextMaxRotation = Texte_Nombre(t.MaxSpindleSpeed);
            c.TextWeight = Texte_Nombre(t.Weight);
            c.TextToolLife = Texte_Nombre(t.ToolLife);
            c.TextNoticeTime = Texte_Nombre(t.NoticeLife);
            // A type of 7 shows as -1, and Ecrire() skips -1, so the stored 7 survives a write.
            c.ComboColisionType = t.ColChk_Type >= 0 && t.ColChk_Type <= 5 ? t.ColChk_Type : -1;
            c.TextCOLCHK_SPINDLE_CLEARANCE = Texte_Nombre(t.ColChk_Spindle);
            c.TextCOLCHK_HOLDER_CLEARANCE = Texte_Nombre(t.ColChk_Holder);
            c.TextCOLCHK_EXTENSION_CLEARANCE = Texte_Nombre(t.ColChk_Extension);
            c.TextCOLCHK_OVERLAP = Texte_Nombre(t.ColChk_Overlap);
        }
        break;
    case Genre::Aucun: break;
    }
    return c;
}

Ecriture Ecrire(const Element& e, const Champs& c, bool modifie)
{
    if (!modifie || e.genre == Genre::Aucun)
        return Ecriture::RienAEcrire;
    ToolListe& lib = model::library();
    bool present = false;
    switch (e.genre) {
    case Genre::Composant:
        // The index is checked first because the comparison reads the element at that place.
        if (lib.Holders.valid(e.index) && estLeMeme(e, lib.Holders[e.index].UID, lib.Holders[e.index].Ident)) {
            ecrireCommun(c, lib.Holders[e.index]);
            present = true;
        }
        break;
    case Genre::Outil:
        if (lib.Cutters.valid(e.index) && estLeMeme(e, lib.Cutters[e.index].UID, lib.Cutters[e.index].Ident)) {
            Cutter& r = lib.Cutters[e.index];
            ecrireCommun(c, r);
            lireEntier(c.TextToolLife, r.ToolLife);
            lireEntier(c.TextNoticeTime, r.NoticeLife);
            present = true;
        }
        break;
    case Genre::Assemblage:
        if (lib.Tools.valid(e.index) && estLeMeme(e, lib.Tools[e.index].UID, lib.Tools[e.index].Ident)) {
            Tool& t = lib.Tools[e.index];
            lireReel(c.TextMaxRotation, t.MaxSpindleSpeed);
            lireReel(c.TextWeight, t.Weight);
            lireEntier(c.TextToolLife, t.ToolLife);
            lireEntier(c.TextNoticeTime, t.NoticeLife);
            if (c.ComboColisionType >= 0 && c.ComboColisionType <= 5)
                t.ColChk_Type = c.ComboColisionType;
            lireReel(c.TextCOLCHK_HOLDER_CLEARANCE, t.ColChk_Holder);
            lireReel(c.TextCOLCHK_EXTENSION_CLEARANCE, t.ColChk_Extension);
            lireReel(c.TextCOLCHK_SPINDLE_CLEARANCE, t.ColChk_Spindle);
            lireReel(c.TextCOLCHK_OVERLAP, t.ColChk_Overlap);
            present = true;
        }
        break;
    case Genre::Aucun: break;
    }
    // Reached without any field changed, so the library is not marked as modified.
    if (!present) {
        ModuleGeneral::Message_Statut(QStringLiteral("Élément introuvable : ") + e.ident);
        return Ecriture::ElementDisparu;
    }
    Assemblage::Signale_Modification();
    return Ecriture::Ecrit;
}

} // namespace DetailElement
