#include "ui/main/parsebrowser.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

ParseBrowser::ParseBrowser(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("ParseBrowser");
    // Design size 9225 x 8940 twips.
    resize(615, 596);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName("WebBrowser");
    WebBrowser->setOpenExternalLinks(true);
    WebBrowser->setOpenLinks(true);
    lay->addWidget(WebBrowser);
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->hide();
}

void ParseBrowser::naviguer(const QString& adresse)
{
    adresse_ = adresse;
    if (adresse.isEmpty()) {
        WebBrowser->clear();
        return;
    }
    const QUrl url(adresse);
    const QString schema = url.scheme().toLower();
    if (schema == "http" || schema == "https") {
        const QString lien = adresse.toHtmlEscaped();
        WebBrowser->setHtml("<p><a href=\"" + lien + "\">" + lien + "</a></p>");
        return;
    }
    const QString chemin = schema == "file" ? url.toLocalFile() : adresse;
    WebBrowser->setSearchPaths({QFileInfo(chemin).absolutePath()});
    WebBrowser->setSource(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
}
