#pragma once
// The document viewer: a sizeable window showing one HTML page (the
// renderings of XML documents, the analysis reports, the help pages). Its
// browser fills the whole window. Pages are local files; a web address is
// shown as a link that opens in the user's browser, since the viewer itself
// never fetches anything from the network.

#include <QWidget>

class QTextBrowser;
class QTextEdit;

class ParseBrowser : public QWidget {
    Q_OBJECT
public:
    explicit ParseBrowser(QWidget* parent = nullptr);

    // Shows a local file (path or file: URL), a web address as a link, or an
    // empty page for an empty address. The caption is left to the caller.
    void naviguer(const QString& adresse);
    // The address shown last.
    QString adresse() const { return adresse_; }

    QTextBrowser* WebBrowser = nullptr;
    // Holds a text that is written to a file as plain text (never shown).
    QTextEdit* RichTextBox1 = nullptr;

private:
    QString adresse_;
};
