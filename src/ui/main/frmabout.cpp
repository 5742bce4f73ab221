#include "ui/main/frmabout.h"

#include "core/ressource.h"
#include "ui/main/icones.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
// Twips of the design to pixels.
int px(int twips) { return qRound(twips / 15.0); }

QString versionProgramme()
{
    QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("2.0.0") : v;
}
} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmAbout");
    setFixedSize(px(7710), px(4785));

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(px(240), px(240), 64, 64);
    Image1->setPixmap(QPixmap::fromImage(Icones::image("Racine", 64)));

    QFont grand(font());
    grand.setPointSize(12);
    QFont titre(grand);
    titre.setBold(true);
    titre.setItalic(true);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setFont(titre);
    lblTitle->setGeometry(px(1440), px(120), px(6000), px(420));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setFont(grand);
    lblVersion->setGeometry(px(1440), px(540), px(6000), px(260));
    lblLangue = new QLabel(this);
    lblLangue->setObjectName("lblLangue");
    lblLangue->setFont(grand);
    lblLangue->setGeometry(px(1440), px(800), px(6000), px(260));

    auto* ligne = new QFrame(this);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Sunken);
    ligne->setGeometry(px(120), px(1080), px(7440), 2);

    Warranty = new QLabel(this);
    Warranty->setObjectName("Warranty");
    Warranty->setFrameShape(QFrame::Box);
    Warranty->setWordWrap(true);
    Warranty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Warranty->setMargin(4);
    Warranty->setGeometry(px(1440), px(1260), px(6000), px(2700));
    Warranty->setText(QStringLiteral(
        "Warning: this program is provided \"as is\", without warranty of any kind, express or implied, "
        "including but not limited to the warranties of merchantability, fitness for a particular purpose "
        "and non-infringement. Check every tool, dimension and cutting value before it reaches a machine. "
        "See the file License.txt for the terms under which this program may be used."));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(px(6240), px(4080), px(1260), px(375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    Form_Load();
}

void frmAbout::Form_Load()
{
    const QString titre = QStringLiteral("Tallemo"); // the program's title
    setWindowTitle(Ressource::MyLoadResString(501) + " " + titre);
    lblVersion->setText(Ressource::MyLoadResString(502) + " " + versionProgramme());
    lblTitle->setText(titre);
    lblLangue->setText(Ressource::MyLoadResString(1));
}
