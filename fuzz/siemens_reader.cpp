// libFuzzer entry point of the Siemens tool archive reader: any bytes, read
// into an emptied library and machine table, must neither crash nor read
// out of bounds.

#include "core/settings.h"
#include "core/userinterface.h"
#include "formats/tables/lecture_siemens.h"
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
    LECTURE_SIEMENS::Lecture_Archive_Siemens_Octets(octets, QStringLiteral("archive.ini"));
    model::reset();
    return 0;
}
