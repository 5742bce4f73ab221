#pragma once
// The values a read leaves out in the files it opens on its way (the SVG
// profiles a toolAssemblies file names, the model
// files a VERICUT library names, the profile file of an NCSIMUL tool). Each
// such file keeps its own report (its name, its lines, its texts); the read
// that opened it shows those reports in its own one closing box, after its
// own, so that one read never shows two boxes.

#include <QString>
#include <QStringList>

namespace ModuleGeneral {
class LignesIgnorees;
class NombresLecture;
} // namespace ModuleGeneral

namespace RefusFichiersLies {

// While one stands, the reports of the files read are gathered in it
// instead of each showing its own box.
class Recueil {
public:
    Recueil();
    ~Recueil();
    Recueil(const Recueil&) = delete;
    Recueil& operator=(const Recueil&) = delete;
    const QStringList& messages() const { return messages_; }
    void ajouter(const QString& message);
    Recueil* avant() const { return avant_; }

private:
    Recueil* avant_;
    QStringList messages_;
};

// Ends the report of one file: its values left out are logged, then shown
// in a box of their own, or, while a Recueil stands, given to it.
void Conclure(ModuleGeneral::LignesIgnorees& lignes, const QString& fichier, const QStringList& refus);
void Conclure(ModuleGeneral::NombresLecture& nombres);

// Ends the report of the read that gathered the others: one box with its
// own report, when it has one, then those gathered.
void Conclure(ModuleGeneral::NombresLecture& nombres, const Recueil& recueil);

} // namespace RefusFichiersLies
