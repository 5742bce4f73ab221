// tltool xslt FILE.xml SHEET.xsl: renders FILE.xml with the sheet into
// FILE.html, as the documentation commands do, and prints the HTML path.

#include "tltool.h"

#include "core/userinterface.h"
#include "core/xml.h"

namespace {

// Shows the status line on standard error, so that a refused or failed
// transform says why.
class StatusToStderr : public ui::HeadlessUserInterface {
public:
    void setStatus(int panel, const QString& text) override
    {
        if (panel == 2)
            tltool::err() << text << "\n";
    }
};

int cmdXslt(const QStringList& a)
{
    if (a.size() != 2) {
        tltool::err() << "usage: tltool xslt FILE.xml SHEET.xsl\n";
        return 2;
    }
    StatusToStderr status;
    ui::install(&status);
    const bool ok = xml::Transforme_XSL_HTML(a[0], a[1]);
    ui::install(nullptr);
    if (!ok)
        return 1;
    tltool::out() << xml::Chemin_HTML(a[0]) << "\n";
    return 0;
}

tltool::Command xsltCmd("xslt", "xslt FILE.xml SHEET.xsl  render FILE.xml with the sheet into FILE.html", cmdXslt);

} // namespace
