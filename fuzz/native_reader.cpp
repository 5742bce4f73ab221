// libFuzzer entry point of the native library reader: any bytes, read as a
// library file into an emptied library (first with the empty-first flag, then
// as an import), must neither crash nor read out of bounds.

#include "core/settings.h"
#include "core/userinterface.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

// Answers every message box at once and shows nothing.
class SilentUi : public ui::UserInterface {
public:
    ui::Answer messageBox(const QString&, ui::Buttons, ui::Icon, const QString&) override { return ui::Answer::Ok; }
    bool inputBox(const QString&, const QString&, QString&) override { return false; }
    QString openFileName(const ui::FileRequest&) override { return {}; }
    QStringList openFileNames(const ui::FileRequest&) override { return {}; }
    QString saveFileName(const ui::FileRequest&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setStatus(int, const QString&) override {}
    void letEventsRun() override {}
    void setCaption(const QString&) override {}
    QString caption() const override { return {}; }
    void requestTreeRebuild() override {}
};

const QByteArray Entete = "<?xml-stylesheet type=\"text/xsl\"?>\r\n<!-- -->\r\n<?x ?>\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentUi* silent = [] {
        auto* u = new SilentUi;
        ui::install(u);
        settings().CreateLogFile = false;
        return u;
    }();
    (void)silent;
    const QByteArray octets(reinterpret_cast<const char*>(data), qsizetype(size));
    model::reset();
    // Most inputs would stop at the first line: give the body a header too.
    LECTURE_XML::Lecture_Librairie_XML_Octets(Entete + octets, 1, QString());
    LECTURE_XML::Lecture_Librairie_XML_Octets(octets, 0, QString());
    model::reset();
    return 0;
}
