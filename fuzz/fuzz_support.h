#pragma once
// What the libFuzzer entry points share: a user interface that shows
// nothing, installed once per process, the input as bytes or as a file, and
// the bounded walk of a drawing read from it.

#include "core/places.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "profile_editor/moddrafting.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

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

// Installs the silent interface and turns the log file off; only the first
// call does anything.
inline void installSilentUi()
{
    static SilentUi* silent = [] {
        auto* u = new SilentUi;
        ui::install(u);
        settings().CreateLogFile = false;
        return u;
    }();
    (void)silent;
}

// Restores the quiet headless interface; only the first call does anything.
inline void installHeadlessUi()
{
    static bool once = [] {
        ui::install(nullptr);
        return true;
    }();
    (void)once;
}

// A program folder of its own in the temporary folder (for readers that
// load or stamp files of cnf/), with the silent interface; returns its path.
inline QString tempProgramFolder(const QString& name)
{
    installSilentUi();
    const QString d = QDir::tempPath() + QStringLiteral("/") + name;
    qputenv("TALLEMO_HOME", d.toLocal8Bit());
    places::reset();
    QDir().mkpath(places::cnfPath());
    return d;
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Writes the input to the file; false when it cannot be opened.
inline bool writeInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    return true;
}

// Walks every element through the extents, but only for a drawing small
// enough that one input stays quick: a Bezier curve costs the square of its
// point count per curve point.
inline void extentsIfSmall(const Drawings_t& d)
{
    bool small = d.size() < 64;
    for (const Drawing& g : d)
        for (const DraftSpline& s : g.Splines)
            small = small && s.Points.size() < 200;
    if (small)
        modDrafting::GetDrawingExtents(d, 0);
}

} // namespace fuzz
