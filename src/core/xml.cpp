#include "core/xml.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"

namespace xml {

namespace {

Afficheur& afficheur()
{
    static Afficheur a;
    return a;
}

// ---- what the sheets may do

xsltSecurityPrefsPtr preferencesSures()
{
    xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    return p;
}

xsltDocLoaderFunc chargeurOrigine = nullptr;

// Documents loaded by document() and xsl:import/include never fetch from
// the network, not even a DTD they name.
xmlDocPtr chargeurSansReseau(const xmlChar* uri, xmlDictPtr dict, int options, void* ctxt, xsltLoadType type)
{
    return chargeurOrigine(uri, dict, options | XML_PARSE_NONET, ctxt, type);
}

void initialiser()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // The default preferences govern xsl:import and xsl:include while a
        // sheet is compiled; each transform gets its own as well.
        xsltSetDefaultSecurityPrefs(preferencesSures());
        chargeurOrigine = xsltDocDefaultLoader;
        xsltSetLoaderFunc(chargeurSansReseau);
    });
}

// ---- error collection

struct Erreurs {
    QString tampon;
    QStringList messages() const
    {
        QStringList r;
        for (const QString& l : tampon.split(QLatin1Char('\n'))) {
            const QString t = l.trimmed();
            if (!t.isEmpty())
                r << t;
        }
        return r;
    }
};

void recueille(void* ctx, const char* format, ...)
{
    char texte[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(texte, sizeof texte, format, args);
    va_end(args);
    static_cast<Erreurs*>(ctx)->tampon += QString::fromUtf8(texte);
}

// Installs the collector for the time of one rendering.
class Collecte {
public:
    explicit Collecte(Erreurs& e)
    {
        xmlSetGenericErrorFunc(&e, recueille);
        xsltSetGenericErrorFunc(&e, recueille);
    }
    ~Collecte()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
};

QString derniereErreurXml()
{
    const xmlError* e = xmlGetLastError();
    if (!e || !e->message)
        return {};
    return QString::fromUtf8(e->message).trimmed();
}

QString abrege(const QString& erreur)
{
    QString e = erreur;
    if (e.size() > 300)
        e = e.left(300) + QStringLiteral("...");
    return e.isEmpty() ? QStringLiteral("?") : e;
}

void signale(const QString& cheminXsl, const QString& erreur)
{
    ModuleGeneral::Message_Statut(QStringLiteral("XSL %1 : %2").arg(QFileInfo(cheminXsl).fileName(), abrege(erreur)));
}

// A rendering that failed leaves the viewer with nothing to show: the user
// is told which document and which sheet, not only on the status line.
void signaleEchec(const QString& cheminXml, const QString& cheminXsl, const QString& erreur)
{
    signale(cheminXsl, erreur);
    const QString crlf = QStringLiteral("\r\n");
    ui::msgBox(Ressource::MyLoadResString(19970) + crlf + cheminXml + crlf + QStringLiteral("XSL : ") + cheminXsl +
                   crlf + abrege(erreur),
               ui::Buttons::Ok, ui::Icon::Critical);
}

// ---- the program's own XML files

// The program writes its XML files in Windows-1252 without an XML
// declaration; an XML parser takes such a file for UTF-8 and stops at the
// first accented byte. A file that declares its encoding, or whose bytes are
// valid UTF-8, is read as it says; any other is read as Windows-1252.
const char* encodageDocument(const QByteArray& octets)
{
    // UTF-16 and UTF-32 files are told apart by the parser itself.
    if (octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF") || octets.left(4).contains('\0'))
        return nullptr;
    if (octets.startsWith("<?xml ")) {
        const qsizetype fin = octets.indexOf("?>");
        if (fin > 0 && octets.left(fin).contains("encoding"))
            return nullptr;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8.decode(octets);
    Q_UNUSED(texte);
    return utf8.hasError() ? "WINDOWS-1252" : nullptr;
}

// In the program's files an "&#x80;" .. "&#x9F;" names the Windows-1252
// character of that code (€ is written "&#x80;"), where XML would read a
// control character: such entities are rewritten with the character's own
// code point before parsing.
QByteArray entitesWindows1252(const QByteArray& octets)
{
    if (!octets.contains("&#x"))
        return octets;
    QByteArray sortie;
    sortie.reserve(octets.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype i = octets.indexOf("&#x", pos);
        if (i < 0) {
            sortie += octets.mid(pos);
            break;
        }
        const qsizetype fin = octets.indexOf(';', i + 3);
        bool ok = false;
        const uint code = fin > i + 3 && fin - i - 3 <= 4 ? octets.mid(i + 3, fin - i - 3).toUInt(&ok, 16) : 0;
        if (ok && code >= 0x80 && code <= 0x9F) {
            sortie += octets.mid(pos, i - pos);
            sortie += "&#x" + QByteArray::number(uint(Cp1252::toUnicode(uchar(code))), 16).toUpper() + ';';
            pos = fin + 1;
        } else {
            sortie += octets.mid(pos, i + 3 - pos);
            pos = i + 3;
        }
    }
    return sortie;
}

// Does the transform; returns the HTML bytes, or sets erreur.
bool transforme(const QString& cheminXml, const QString& cheminXsl, QByteArray& html, QString& erreur,
                QStringList& avertissements)
{
    Erreurs erreurs;
    Collecte collecte(erreurs);
    xmlResetLastError();

    const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA;
    // Only regular files: a pipe given as document or sheet would hold the
    // renderer forever.
    QByteArray octets, feuilleOctets;
    if (!textlines::readFile(cheminXml, octets, &erreur) || !textlines::readFile(cheminXsl, feuilleOctets, &erreur))
        return false;
    const char* encodage = encodageDocument(octets);
    octets = entitesWindows1252(octets);
    xmlDocPtr doc = xmlReadMemory(octets.constData(), int(octets.size()),
                                  QFile::encodeName(cheminXml).constData(), encodage, options);
    if (!doc) {
        erreur = QFileInfo(cheminXml).fileName() + QStringLiteral(" : ") + derniereErreurXml();
        return false;
    }
    xmlDocPtr docXsl = xmlReadMemory(feuilleOctets.constData(), int(feuilleOctets.size()),
                                     QFile::encodeName(cheminXsl).constData(), nullptr, options);
    if (!docXsl) {
        erreur = derniereErreurXml();
        xmlFreeDoc(doc);
        return false;
    }
    xsltStylesheetPtr feuille = xsltParseStylesheetDoc(docXsl);
    if (!feuille || feuille->errors > 0) {
        const QStringList m = erreurs.messages();
        erreur = m.isEmpty() ? derniereErreurXml() : m.join(QStringLiteral(" ; "));
        if (feuille)
            xsltFreeStylesheet(feuille); // frees docXsl too
        else
            xmlFreeDoc(docXsl);
        xmlFreeDoc(doc);
        return false;
    }

    xsltSecurityPrefsPtr prefs = preferencesSures();
    xsltTransformContextPtr ctxt = xsltNewTransformContext(feuille, doc);
    bool ok = false;
    if (ctxt) {
        xsltSetCtxtSecurityPrefs(prefs, ctxt);
        xmlDocPtr resultat = xsltApplyStylesheetUser(feuille, doc, nullptr, nullptr, nullptr, ctxt);
        const bool etatOk = ctxt->state == XSLT_STATE_OK;
        if (resultat && etatOk) {
            xmlChar* texte = nullptr;
            int longueur = 0;
            if (xsltSaveResultToString(&texte, &longueur, resultat, feuille) == 0) {
                html = texte ? QByteArray(reinterpret_cast<const char*>(texte), longueur) : QByteArray();
                ok = true;
            }
            xmlFree(texte);
        }
        if (resultat)
            xmlFreeDoc(resultat);
        xsltFreeTransformContext(ctxt);
    }
    xsltFreeSecurityPrefs(prefs);
    xsltFreeStylesheet(feuille);
    xmlFreeDoc(doc);

    const QStringList m = erreurs.messages();
    if (!ok)
        erreur = m.isEmpty() ? QStringLiteral("transformation interrompue") : m.join(QStringLiteral(" ; "));
    else
        avertissements = m;
    return ok;
}

} // namespace

QString Chemin_HTML(const QString& cheminXml)
{
    const qsizetype barre = cheminXml.lastIndexOf(QLatin1Char('/'));
    const qsizetype point = cheminXml.lastIndexOf(QLatin1Char('.'));
    QString html = point > barre + 1 ? cheminXml.left(point) + QStringLiteral(".html")
                                     : cheminXml + QStringLiteral(".html");
    // An input that is itself named ".html" is never overwritten by its rendering.
    if (html == cheminXml)
        html += QStringLiteral(".html");
    return html;
}

bool Transforme_XSL_HTML(const QString& cheminXml, const QString& cheminXsl)
{
    initialiser();
    // A page of an earlier rendering goes first: the viewer never shows an
    // old result as new, even when this rendering fails.
    const QString cheminHtml = Chemin_HTML(cheminXml);
    if (QFileInfo::exists(cheminHtml))
        QFile::remove(cheminHtml);

    QByteArray html;
    QString erreur;
    QStringList avertissements;
    if (!transforme(cheminXml, cheminXsl, html, erreur, avertissements)) {
        signaleEchec(cheminXml, cheminXsl, erreur);
        return false;
    }
    QString erreurEcriture;
    if (!textlines::saveFileAtomically(cheminHtml, html, &erreurEcriture)) {
        signaleEchec(cheminXml, cheminXsl, cheminHtml + QStringLiteral(" : ") + erreurEcriture);
        return false;
    }
    if (!avertissements.isEmpty())
        signale(cheminXsl, avertissements.join(QStringLiteral(" ; ")));
    if (afficheur())
        afficheur()(cheminHtml);
    return true;
}

void Installer_Afficheur(Afficheur a)
{
    afficheur() = std::move(a);
}

} // namespace xml
