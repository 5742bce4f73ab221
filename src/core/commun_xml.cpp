#include "core/commun_xml.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "core/cp1252.h"
#include "core/textlines.h"

namespace Commun_XML {

namespace {

const QChar Blanc = QLatin1Char(' ');
const QChar Guillemet = QLatin1Char('"');

QString sansGuillemets(QString texte)
{
    texte.remove(Guillemet);
    return texte;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code point that an entity's digits name, or 0 when they name none.
char32_t caractereEntite(QStringView chiffres)
{
    if (chiffres.isEmpty() || chiffres.size() > 8)
        return 0;
    uint code = 0;
    for (QChar c : chiffres) {
        const int chiffre = c.unicode() < 128 ? hexValue(char(c.unicode())) : -1;
        if (chiffre < 0)
            return 0;
        code = code * 16 + uint(chiffre);
    }
    if (code == 0)
        return 0;
    if (code <= 0xFF)
        return Cp1252::toUnicode(static_cast<unsigned char>(code));
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return code;
}

// Where the next "&#x" starts in the text from pos, or -1.
qsizetype debutEntite(QStringView t, qsizetype pos)
{
    const QChar* d = t.data();
    const qsizetype n = t.size();
    for (qsizetype i = pos; i + 2 < n; ++i)
        if (d[i].unicode() == '&' && d[i + 1].unicode() == '#' && d[i + 2].unicode() == 'x')
            return i;
    return -1;
}

} // namespace

QString Premiere_Valeur_Guillemets(const QString& texte)
{
    const qsizetype debut = texte.indexOf(QLatin1Char('"'));
    if (debut < 0)
        return {};
    const qsizetype fin = texte.indexOf(QLatin1Char('"'), debut + 1);
    return fin < 0 ? texte.mid(debut + 1) : texte.mid(debut + 1, fin - debut - 1);
}

QString TrimBlancs(const QString& texte)
{
    return RTrimBlancs(LTrimBlancs(texte));
}

QString RTrimBlancs(const QString& texte)
{
    qsizetype n = texte.size();
    while (n > 0 && texte.at(n - 1) == Blanc)
        --n;
    return texte.left(n);
}

QString LTrimBlancs(const QString& texte)
{
    qsizetype i = 0;
    while (i < texte.size() && texte.at(i) == Blanc)
        ++i;
    return texte.mid(i);
}

QString Texte_Interieur(const QString& ligne) { return Texte_Interieur(QStringView(ligne)).toString(); }

namespace {

// Fin_Interieur from `i`, the first quote after the "<" at `ouvrant`.
qsizetype finApresGuillemet(QStringView ligne, qsizetype ouvrant, qsizetype i)
{
    const char16_t* d = ligne.utf16();
    const qsizetype n = ligne.size();
    // A value quoted after "=" (blanks between) runs to its own closing
    // quote: a ">" or "/>" inside it is part of the value.
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if (c == '>')
            return i;
        if (c != '"' && c != '\'')
            continue;
        qsizetype k = i;
        while (k > ouvrant + 1 && d[k - 1] == ' ')
            --k;
        if (k <= ouvrant + 1 || d[k - 1] != '=')
            continue;
        const qsizetype fermante = Position(ligne, QChar(c), i + 1);
        if (fermante < 0)
            return Position(ligne, QLatin1Char('>'), i); // a value left open: as if unquoted
        i = fermante;
    }
    return -1;
}

// The first ">" or quote after `ouvrant`, or n: most tags hold no quote
// before their ">", and one look finds it.
inline qsizetype finOuGuillemet(const char16_t* d, qsizetype n, qsizetype ouvrant)
{
    qsizetype i = ouvrant + 1;
    while (i < n && d[i] != '>' && d[i] != '"' && d[i] != '\'')
        ++i;
    return i;
}

} // namespace

QStringView Texte_Interieur(QStringView ligne)
{
    const char16_t* d = ligne.utf16();
    const qsizetype n = ligne.size();
    qsizetype debut = 0;
    while (debut < n && d[debut] != '<')
        ++debut;
    if (debut >= n)
        return {};
    qsizetype fin = finOuGuillemet(d, n, debut);
    if (fin >= n)
        fin = -1;
    else if (d[fin] != '>')
        fin = finApresGuillemet(ligne, debut, fin);
    return fin < 0 ? ligne.sliced(debut + 1) : ligne.sliced(debut + 1, fin - debut - 1);
}

qsizetype Fin_Interieur(QStringView ligne, qsizetype ouvrant)
{
    const qsizetype i = finOuGuillemet(ligne.utf16(), ligne.size(), ouvrant);
    if (i >= ligne.size())
        return -1;
    return ligne[i] == QLatin1Char('>') ? i : finApresGuillemet(ligne, ouvrant, i);
}

QString Mot_Tete(const QString& interieur)
{
    const qsizetype b = interieur.indexOf(Blanc);
    return b < 0 ? interieur : interieur.left(b);
}

QString Texte_Attributs(const QString& interieur)
{
    const qsizetype b = interieur.indexOf(Blanc);
    return b < 0 ? interieur : interieur.mid(b + 1);
}

QString Partie_Texte(const QString& ligne)
{
    // The text follows the tag's end, past a ">" inside a quoted value.
    qsizetype debut = ligne.indexOf(QLatin1Char('>'));
    if (debut < 0)
        return {};
    const qsizetype ouvrant = Position(ligne, QLatin1Char('<'));
    if (ouvrant >= 0 && ouvrant < debut) {
        const qsizetype fermant = Fin_Interieur(ligne, ouvrant);
        debut = fermant < 0 ? debut : fermant;
    }
    const qsizetype fin = ligne.indexOf(QLatin1Char('<'), debut + 1);
    if (fin < 0)
        return ligne.mid(debut + 1);
    return ligne.mid(debut + 1, fin - debut - 1);
}

QString Decode_Hex(const QString& texte)
{
    // One pass decodes every well-formed entity from left to right; a pass
    // is repeated while it changed something, since a decoded "&" can begin
    // a new entity ("&#x26;#x41;" gives "&#x41;", then "A"). The passes are
    // bounded so that a line built to nest entities cannot stall a read.
    QString resultat = texte;
    for (int passe = 0; passe < 16; ++passe) {
        const QStringView vue(resultat);
        qsizetype i = debutEntite(vue, 0);
        if (i < 0)
            break;
        QString sortie;
        sortie.reserve(resultat.size());
        bool change = false;
        qsizetype pos = 0;
        for (; i >= 0; i = debutEntite(vue, pos)) {
            // The digits run to the next ";", at most eight of them.
            qsizetype fin = -1;
            for (qsizetype j = i + 3; j < vue.size() && j <= i + 3 + 8; ++j)
                if (vue[j].unicode() == ';') {
                    fin = j;
                    break;
                }
            const char32_t caractere = fin < 0 ? 0 : caractereEntite(vue.mid(i + 3, fin - i - 3));
            if (caractere == 0) {
                // Malformed: left as it stands.
                sortie += vue.mid(pos, i + 1 - pos);
                pos = i + 1;
                continue;
            }
            sortie += vue.mid(pos, i - pos);
            if (QChar::requiresSurrogates(caractere)) {
                sortie += QChar(QChar::highSurrogate(caractere));
                sortie += QChar(QChar::lowSurrogate(caractere));
            } else {
                sortie += QChar(char16_t(caractere));
            }
            pos = fin + 1;
            change = true;
        }
        sortie += vue.mid(pos);
        resultat = sortie;
        if (!change)
            break;
    }
    return resultat;
}

QString Decode_Entites_Nommees(const QString& texte)
{
    if (!texte.contains(QLatin1Char('&')))
        return texte;
    static const struct {
        QLatin1String entite;
        QChar car;
    } noms[] = {{QLatin1String("&amp;"), QLatin1Char('&')},
                {QLatin1String("&lt;"), QLatin1Char('<')},
                {QLatin1String("&gt;"), QLatin1Char('>')},
                {QLatin1String("&quot;"), QLatin1Char('"')},
                {QLatin1String("&apos;"), QLatin1Char('\'')}};
    const QStringView t(texte);
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size();) {
        bool fait = false;
        if (t[i] == QLatin1Char('&')) {
            for (const auto& e : noms) {
                if (t.mid(i).startsWith(e.entite)) {
                    r += e.car;
                    i += e.entite.size();
                    fait = true;
                    break;
                }
            }
        }
        if (!fait)
            r += t[i++];
    }
    return r;
}

QString Decode_Entites(const QString& texte)
{
    // Peers (WorkNC, CAM exports) write the named entities as often as the
    // numeric ones: a text that kept them would be escaped again on export.
    return Decode_Entites_Nommees(Decode_Hex(TrimBlancs(texte)));
}

QString Lire_Balise_Texte_Attributs(const QString& ligne, QString& attributs)
{
    attributs.clear();
    if (!ligne.contains(QLatin1Char('<'))) {
        const qsizetype f = ligne.indexOf(QLatin1Char('>'));
        return f < 0 ? QString() : ligne.left(f);
    }
    const QString interieur = Texte_Interieur(ligne);
    const QString texteAttributs = Texte_Attributs(interieur);
    // The callers split the attribute text on its quotes and blanks: a named
    // entity decoded here could make a quote, so only the numeric ones are.
    attributs = Decode_Hex(TrimBlancs(texteAttributs));
    return texteAttributs == QLatin1String("/") ? interieur : Mot_Tete(interieur);
}

QString Lire_Balise_Sans_Guillemets(const QString& ligne, QString& valeur)
{
    valeur.clear();
    if (!ligne.contains(QLatin1Char('<')))
        return {};
    const QString interieur = Texte_Interieur(ligne);
    QString v;
    if (interieur.contains(Blanc)) {
        v = Texte_Attributs(interieur);
    } else {
        const qsizetype debut = ligne.indexOf(QLatin1Char('>'));
        const qsizetype fin = ligne.lastIndexOf(QLatin1Char('<'));
        if (debut >= 0 && fin > debut)
            v = ligne.mid(debut + 1, fin - debut - 1);
        // A text written as one CDATA section is that section's content,
        // taken as it stands: no entity in it is one, no quote is markup.
        const QStringView section = QStringView(v).trimmed();
        if (section.startsWith(QLatin1String("<![CDATA[")) && section.endsWith(QLatin1String("]]>")) &&
            !section.sliced(9, section.size() - 12).contains(QLatin1String("]]>"))) {
            valeur = TrimBlancs(section.sliced(9, section.size() - 12).toString());
            return Mot_Tete(interieur);
        }
    }
    if (!v.isEmpty()) {
        if (v.endsWith(QLatin1Char('/')))
            v.chop(1);
        valeur = Decode_Entites(sansGuillemets(v));
    }
    return Mot_Tete(interieur);
}

QString Valeur_Attribut(const QString& ligne, const QString& nom)
{
    if (!ligne.contains(QLatin1Char('<')))
        return {};
    const QString attributs = Texte_Attributs(Texte_Interieur(ligne));
    const qsizetype p = attributs.indexOf(nom);
    if (p < 0)
        return {};
    const qsizetype q1 = attributs.indexOf(Guillemet, p);
    if (q1 < 0)
        return {};
    const qsizetype q2 = attributs.indexOf(Guillemet, q1 + 1);
    if (q2 < 0)
        return {};
    return TrimBlancs(attributs.mid(q1 + 1, q2 - q1 - 1));
}

QString Lire_Valeur_Apres_Egal(const QString& ligne, QString& valeur)
{
    valeur.clear();
    if (!ligne.contains(QLatin1Char('<')))
        return {};
    const QString interieur = Texte_Interieur(ligne);
    const qsizetype e = interieur.indexOf(QLatin1Char('='));
    QString v = e < 0 ? interieur : interieur.mid(e + 1);
    v = RTrimBlancs(v);
    if (v.endsWith(QLatin1Char('/')))
        v.chop(1);
    valeur = Decode_Entites(sansGuillemets(v));
    return e < 0 ? interieur : interieur.left(e);
}

QString Lire_Deux_Attributs(const QString& ligne, QString& valeur1, QString& nom2, QString& valeur2)
{
    valeur1.clear();
    nom2.clear();
    valeur2.clear();
    if (!ligne.contains(QLatin1Char('<')))
        return {};
    const QString interieur = Texte_Interieur(ligne);
    const qsizetype e = interieur.indexOf(QLatin1Char('='));
    if (e < 0)
        return interieur;
    const QString reste = RTrimBlancs(interieur.mid(e + 1));
    const qsizetype b = reste.indexOf(Blanc);
    QString v1 = b < 0 ? reste : reste.left(b);
    const QString reste2 = b < 0 ? QString() : reste.mid(b + 1);
    QString v2;
    const qsizetype e2 = reste2.indexOf(QLatin1Char('='));
    if (e2 < 0) {
        nom2 = RTrimBlancs(reste2);
    } else {
        nom2 = RTrimBlancs(reste2.left(e2));
        v2 = RTrimBlancs(reste2.mid(e2 + 1));
    }
    v1 = Decode_Entites(v1);
    v2 = Decode_Entites(v2);
    if (v2.endsWith(QLatin1Char('/'))) {
        v2.chop(1);
        v2 = RTrimBlancs(v2);
    }
    valeur1 = sansGuillemets(v1);
    valeur2 = sansGuillemets(v2);
    return interieur.left(e);
}

QString Decompose_Balise(const QString& ligne, int& nombre, QList<NomValeur>& liste, bool& fermee)
{
    // Read through views of the line: the only texts made are the tag's
    // name and the attributes' names and values, written over those of the
    // line before (a reader calls this for every line of a file).
    nombre = 0;
    fermee = false;
    qsizetype utilisees = 1;
    if (liste.isEmpty())
        liste.resize(1);
    else
        liste[0] = NomValeur{};
    const auto finir = [&] {
        if (liste.size() > utilisees)
            liste.resize(utilisees);
    };
    if (Position(ligne, QLatin1Char('<')) < 0) {
        finir();
        return {};
    }
    const auto gauche = [](QStringView t) {
        qsizetype i = 0;
        while (i < t.size() && t.at(i) == Blanc)
            ++i;
        return t.mid(i);
    };
    const auto droite = [](QStringView t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == Blanc)
            --n;
        return t.left(n);
    };
    // A name or a value: blanks dropped, then the entities decoded (only
    // when there is an "&": most values have none).
    const auto decode = [&](QString& cible, QStringView t) {
        const QStringView u = droite(gauche(t));
        if (Position(u, QLatin1Char('&')) >= 0) {
            cible = Decode_Entites(u.toString());
        } else if (u.isEmpty() || cible.isEmpty()) {
            cible = u.toString();
        } else {
            cible.resize(u.size());
            std::copy(u.begin(), u.end(), cible.data());
        }
    };
    const QStringView interieur = Texte_Interieur(QStringView(ligne));
    const qsizetype blanc = Position(interieur, Blanc);
    const QString balise = droite(gauche(blanc < 0 ? interieur : interieur.left(blanc))).toString();
    QStringView reste = droite(blanc < 0 ? interieur : interieur.mid(blanc + 1));
    if (reste.endsWith(QLatin1Char('/'))) {
        reste.chop(1);
        fermee = true;
    }
    for (;;) {
        const qsizetype egal = Position(reste, QLatin1Char('='));
        if (egal < 0)
            break;
        const QStringView nom = reste.left(egal);
        // The value opens with a double quote or an apostrophe right after
        // "=" (blanks allowed) and closes with the same character, so that an
        // apostrophe inside a double-quoted value ("Fraise d'ébauche") is
        // part of the value. An unquoted value ends the scan.
        qsizetype q1 = egal + 1;
        while (q1 < reste.size() && reste.at(q1) == Blanc)
            ++q1;
        if (q1 >= reste.size() || (reste.at(q1) != Guillemet && reste.at(q1) != QLatin1Char('\'')))
            break;
        const qsizetype q2 = Position(reste, reste.at(q1), q1 + 1);
        const QStringView valeur = q2 < 0 ? reste.mid(q1 + 1) : reste.mid(q1 + 1, q2 - q1 - 1);
        if (utilisees == liste.size())
            liste.append(NomValeur{});
        NomValeur& paire = liste[utilisees++];
        decode(paire.Nom, nom);
        decode(paire.Valeur, valeur);
        ++nombre;
        if (q2 < 0)
            break;
        reste = gauche(reste.mid(q2 + 1));
    }
    finir();
    return balise;
}

QString UTF8_Vers_Unicode(const QByteArray& ligne)
{
    return QString::fromUtf8(ligne);
}

QString UTF8_Vers_Unicode(const QString& ligneCp1252)
{
    return QString::fromUtf8(Cp1252::encode(ligneCp1252));
}

QByteArray Unicode_Vers_UTF8(const QString& texte)
{
    return texte.toUtf8();
}

void Ecrire_Ligne_UTF8(QIODevice& fichier, const QString& texte)
{
    fichier.write(texte.toUtf8() + QByteArrayLiteral("\r\n"));
}

void Ecrire_Ligne_UTF8(textlines::LineWriter& fichier, const QString& texte)
{
    fichier.line(texte.toUtf8());
}

namespace {

bool blancXml(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

Declaration Lire_Declaration(QStringView ligne)
{
    Declaration d;
    qsizetype i = 0;
    if (i < ligne.size() && ligne.at(i) == QChar(0xFEFF))
        ++i;
    while (i < ligne.size() && blancXml(ligne.at(i)))
        ++i;
    if (!ligne.mid(i).startsWith(QLatin1String("<?xml")))
        return d;
    i += 5;
    if (i >= ligne.size() || !blancXml(ligne.at(i)))
        return d;
    for (;;) {
        while (i < ligne.size() && blancXml(ligne.at(i)))
            ++i;
        if (ligne.mid(i).startsWith(QLatin1String("?>"))) {
            d.trouvee = true;
            return d;
        }
        const qsizetype debutNom = i;
        while (i < ligne.size() && !blancXml(ligne.at(i)) && ligne.at(i) != QLatin1Char('='))
            ++i;
        const QStringView nom = ligne.mid(debutNom, i - debutNom);
        while (i < ligne.size() && blancXml(ligne.at(i)))
            ++i;
        if (nom.isEmpty() || i >= ligne.size() || ligne.at(i) != QLatin1Char('='))
            return d;
        ++i;
        while (i < ligne.size() && blancXml(ligne.at(i)))
            ++i;
        if (i >= ligne.size() || (ligne.at(i) != QLatin1Char('"') && ligne.at(i) != QLatin1Char('\'')))
            return d;
        const QChar guillemet = ligne.at(i++);
        const qsizetype fin = ligne.indexOf(guillemet, i);
        if (fin < 0)
            return d;
        const QString valeur = ligne.mid(i, fin - i).toString();
        i = fin + 1;
        if (nom == QLatin1String("version"))
            d.version = valeur;
        else if (nom == QLatin1String("encoding"))
            d.encodage = valeur;
        // The next pseudo-attribute, or "?>", must be set apart by a blank.
        if (i < ligne.size() && !blancXml(ligne.at(i)) && ligne.at(i) != QLatin1Char('?'))
            return d;
    }
}

bool Est_Declaration_XML_1_0(QStringView ligne)
{
    const Declaration d = Lire_Declaration(ligne);
    return d.trouvee && d.version == QLatin1String("1.0");
}

namespace {
// Whether the eight bytes at p are all below 0x80.
inline bool Huit_ASCII(const unsigned char* p)
{
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    return (w & 0x8080808080808080ull) == 0;
}
} // namespace

bool Est_ASCII(QByteArrayView octets)
{
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        if (!Huit_ASCII(p + i))
            return false;
    for (; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

bool Est_UTF8(QByteArrayView octets)
{
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    for (qsizetype i = 0; i < n;) {
        // Runs of ASCII (nearly all of a tool file) eight bytes at a time.
        if (n - i >= 8 && Huit_ASCII(p + i)) {
            i += 8;
            continue;
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the sequence's length; overlong forms and
        // surrogates are not UTF-8.
        int suite = 0;
        unsigned min = 0;
        unsigned v = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1, min = 0x80, v = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2, min = 0x800, v = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3, min = 0x10000, v = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= suite)
            return false;
        for (int k = 1; k <= suite; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            v = (v << 6) | (p[i + k] & 0x3F);
        }
        if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}

QByteArray Octets_En_UTF8(const QByteArray& octets, bool* inconnu)
{
    if (inconnu)
        *inconnu = false;
    const auto utf16 = [&](QStringDecoder::Encoding e, qsizetype saut) {
        QStringDecoder d(e, QStringDecoder::Flag::Stateless);
        return QString(d.decode(QByteArrayView(octets).sliced(saut))).toUtf8();
    };
    if (octets.startsWith("\xFF\xFE"))
        return utf16(QStringDecoder::Utf16LE, 2);
    if (octets.startsWith("\xFE\xFF"))
        return utf16(QStringDecoder::Utf16BE, 2);
    if (octets.startsWith(QByteArrayLiteral("<\0?\0")))
        return utf16(QStringDecoder::Utf16LE, 0);
    if (octets.startsWith(QByteArrayLiteral("\0<\0?")))
        return utf16(QStringDecoder::Utf16BE, 0);
    const bool bom = octets.startsWith("\xEF\xBB\xBF");
    const QByteArrayView corps = QByteArrayView(octets).sliced(bom ? 3 : 0);
    // The declaration, when there is one, stands in the first line.
    qsizetype finLigne = corps.indexOf('\n');
    if (finLigne < 0)
        finLigne = corps.size();
    const Declaration d = Lire_Declaration(QString::fromLatin1(corps.first(std::min<qsizetype>(finLigne, 4096))));
    const QString e = d.encodage.toUpper();
    if (d.trouvee && !e.isEmpty() && e != QLatin1String("UTF-8") && e != QLatin1String("UTF8")) {
        if (e == QLatin1String("ISO-8859-1") || e == QLatin1String("LATIN1") || e == QLatin1String("LATIN-1") ||
            e == QLatin1String("ISO8859-1"))
            return QString::fromLatin1(corps).toUtf8();
        if (e == QLatin1String("WINDOWS-1252") || e == QLatin1String("CP1252"))
            return Cp1252::decode(corps.data(), corps.size()).toUtf8();
        // A UTF-16 declaration over 8-bit bytes: the file was re-encoded
        // in UTF-8 and kept its declaration.
        if (inconnu && e != QLatin1String("US-ASCII") && e != QLatin1String("ASCII") && !e.startsWith(QLatin1String("UTF-16")))
            *inconnu = true;
    }
    return bom ? corps.toByteArray() : octets;
}

} // namespace Commun_XML
