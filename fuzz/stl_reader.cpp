// libFuzzer entry point of the STL reader: any bytes, read as an STL file
// (binary when their length fits the count they hold, else ASCII), must
// neither crash nor read out of bounds, and leave three vertices per facet.

#include "core/settings.h"
#include "core/userinterface.h"
#include "geometry/import_stl.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
    Solid mesh;
    Import_STL::LireSTL(octets, QStringLiteral("fuzz.stl"), mesh);
    if (mesh.NbVertex != 3 * mesh.NbFacet || mesh.Vertex.size() != size_t(mesh.NbVertex)
        || mesh.Normal.size() != size_t(mesh.NbFacet))
        std::abort();
    (void)Import_STL::Z_Min_Maillage(mesh);
    return 0;
}
