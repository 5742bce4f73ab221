/*
 * Runs an entity decoder over one instance text and gives its attribute readers their pieces,
 * references, texts and lists. Cadre checks the entity name, counts the decoding in the guard of
 * the instance table, cuts out the arguments and hands a Decodage to the reader callback.
 * Following a reference there calls the target's decoder, which enters Cadre again, so decodings
 * nest and share that one guard. A vb::RuntimeError is caught by the innermost Cadre around it,
 * logged through Journal and answered with false.
 */
#include "formats/iso13399/lecture_isostep_decodeur.h"

#include "core/modulegeneral.h"
#include "core/vb.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"

namespace LECTURE_ISOSTEP {

namespace {

// The Basic run-time's number and wording for a recursion that went too deep.
constexpr int PilePleine = 28;
const QString PilePleineTexte = QStringLiteral("Out of stack space");

// Counts one decoding in the table's guard for as long as it runs.
class Profondeur {
public:
    explicit Profondeur(const Instances& t) : garde_(t.garde())
    {
        ++garde_.profondeur;
        ++garde_.decodages;
        if (garde_.profondeur > Instances::ProfondeurMax || garde_.decodages > Instances::DecodagesMax)
            throw vb::RuntimeError(PilePleine, PilePleineTexte);
    }
    ~Profondeur()
    {
        if (--garde_.profondeur == 0)
            garde_ = Instances::Garde{};
    }
    Profondeur(const Profondeur&) = delete;
    Profondeur& operator=(const Profondeur&) = delete;

private:
    Instances::Garde& garde_;
};

} // namespace

void Journal(const QString& message)
{
    ModuleGeneral::Message_Statut(message);
}

// pieces_ is cut from the member arguments_, since the parameter of that name may have been moved
// from. This relies on arguments_ being declared before pieces_ in the class.
Decodage::Decodage(const Instances& instances, QString type, QString texte, QString arguments)
    : instances_(instances)
    , type_(std::move(type))
    , texte_(std::move(texte))
    , arguments_(std::move(arguments))
    , pieces_(Decouper(arguments_))
{
}

const QString& Decodage::piece(int i) const
{
    if (i < 0 || i >= pieces_.size())
        vb::Raise(vb::SubscriptOutOfRange);
    return pieces_[i];
}

void Decodage::casNonTraite(const QString& attribut, const QString& suite) const
{
    Journal(QStringLiteral("Cas non taité Decode_") + type_ + QLatin1Char(' ') + attribut + QStringLiteral("  :") + suite);
}

bool Decodage::reference(const QString& piece, const QString& attribut, bool dollarSignale, Cible& cible) const
{
    if (!piece.contains(QLatin1Char('#'))) {
        if (dollarSignale || !piece.contains(QLatin1Char('$')))
            casNonTraite(attribut, piece);
        return false;
    }
    // A "#" anywhere is enough to get here, but "(#1,#2)" gives id 0 because it starts with "(": a
    // list goes through Liste() first. An id that no instance has still answers true, with an
    // empty type.
    cible.id = Numero_Reference(piece);
    cible.texte = instances_.Recherche_Id(cible.id);
    cible.nom = Nom_Entite(cible.texte);
    return true;
}

bool Decodage::accepte(const Cible& cible, const QString& attribut, const QStringList& types) const
{
    // An empty list accepts nothing, which is why Id() skips this call when it was given no types.
    if (types.contains(cible.nom))
        return true;
    casNonTraite(attribut, cible.nom);
    return false;
}

bool Cadre(const Instances& instances, const QString& type, const QString& texte,
           const std::function<void(const Decodage&)>& lire, const QString* refus)
{
    const QString nom = Nom_Entite(texte);
    if (nom != type) {
        // Only "$" is silent. The empty text of a reference without target is logged like any
        // other type.
        if (nom != QLatin1String("$"))
            Journal(QStringLiteral("Instruction Decode_") + type + QStringLiteral(" non valide :") +
                    (refus ? *refus : texte));
        return false;
    }
    try {
        const Profondeur profondeur(instances);
        const qsizetype ouverte = texte.indexOf(QLatin1Char('('));
        const qsizetype fermee = texte.lastIndexOf(QLatin1Char(')'));
        // "ITEM(#105,'T00001',#103);" gives "#105,'T00001',#103". Without parentheses the text is
        // empty and has no piece, so reading piece 0 raises.
        const QString arguments = ouverte >= 0 && fermee > ouverte ? texte.mid(ouverte + 1, fermee - ouverte - 1)
                                                                   : QString();
        lire(Decodage(instances, type, texte, arguments));
        return true;
    } catch (const vb::RuntimeError& e) {
        Instances::Garde& garde = instances.garde();
        const bool parGarde = e.number() == PilePleine;
        if (!parGarde || !garde.signalee)
            Journal(QStringLiteral("Error in Subroutine : ") + type + QStringLiteral(" -> ") + e.description());
        if (parGarde)
            garde.signalee = true;
        return false;
    }
}

QString Texte_Ou_Multi_Langue(const Decodage& d, const QString& piece, const QString& attribut)
{
    if (!piece.contains(QLatin1Char('#')))
        return Valeur_Texte(piece);
    MULTI_LANGUAGE_STRING mls;
    Suivre<MULTI_LANGUAGE_STRING>(d, piece, attribut, false, {{"MULTI_LANGUAGE_STRING", Decode_MULTI_LANGUAGE_STRING}},
                                  mls);
    return mls.primary_language_string.contents;
}

bool Liste(const QString& piece, QStringList& elements)
{
    elements.clear();
    if (!piece.contains(QLatin1Char('(')))
        return false;
    // "()" answers true with no element, unlike a piece that is no list.
    elements = Decouper(Texte_Entre_Parentheses(piece));
    return true;
}

const QString& Element(const QStringList& elements, int i)
{
    if (i < 0 || i >= elements.size())
        vb::Raise(vb::SubscriptOutOfRange);
    return elements[i];
}

QString Unite(const Instances& t, const QString& texte)
{
    // Fixing the context gives Decode_UNIT the two-argument form that Decodeur asks for.
    return Decode_UNIT(t, texte, QString());
}

} // namespace LECTURE_ISOSTEP
