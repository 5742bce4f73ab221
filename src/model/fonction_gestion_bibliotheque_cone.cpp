#include "model/fonction_gestion_bibliotheque_cone.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/holder.h"
#include "model/lecture_pluglist_v33.h"

namespace Fonction_Gestion_Bibliotheque {

void Add_Replace_Cone(Holder& h, int flag)
{
    try {
        const int k = LECTURE_PLUGLIST_V33::Index_Connexion(h.CpUp.Name);
        if (k == 0) {
            if (flag != -1)
                ui::current().messageBox(Ressource::MyLoadResString(1440) + QLatin1Char(' ') + h.CpUp.Name,
                                         ui::Buttons::Ok, ui::Icon::None, QStringLiteral("TALLEMO V2.00"));
            return;
        }
        const int n = qMin(h.NbProfil, h.Profil.count());
        if (n <= 0)
            throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        // Worked on a copy, so that a failure leaves the profile whole.
        VBArray<ProfilPoint> p = h.Profil;
        int garde = n;
        for (int i = 1; i <= n; ++i)
            if (p[i].Mark == QLatin1String("C")) {
                garde = i;
                break;
            }
        p.resize(garde);
        if (p[garde].X == 0 && garde > 1) {
            p.resize(garde - 1);
            --garde;
        } else if (p[garde].X == 0) {
            // The only point left lies on the axis: the cone starts from height 0.
            p.resize(0);
            garde = 0;
        }
        const float hauteur = garde > 0 ? p[garde].Y : 0.0f;
        const Connexion& c = Connexions()[k];
        const int nc = qMin(c.NbPoint, c.Point.count());
        for (int i = 1; i <= nc; ++i) {
            if (c.Point[i].Mark != QLatin1String("C")) continue;
            ProfilPoint q = c.Point[i];
            q.Y = q.Y + hauteur;
            p.append(q);
        }
        h.Profil = p;
        h.NbProfil = p.count();
    } catch (const vb::RuntimeError& e) {
        ui::current().messageBox(
            QStringLiteral("ERROR SubRoutine Add_Replace_Cone in Module Fonction_Gestion_Assemblage  ") +
                QString::number(e.number()) + QLatin1Char('-') + e.description(),
            ui::Buttons::Ok, ui::Icon::None, QString());
    }
}

void Marque_Points_Cone(Holder& h)
{
    const float seuil = h.Length + 0.05f;
    const int n = qMin(h.NbProfil, h.Profil.count());
    for (int i = 1; i <= n; ++i)
        h.Profil[i].Mark = h.Profil[i].Y > seuil ? QStringLiteral("C") : QString();
}

void Installer_Crochet_Cone()
{
    Assemblage::hooks().addReplaceCone = [](Holder& h, int flag) { Add_Replace_Cone(h, flag); };
}

} // namespace Fonction_Gestion_Bibliotheque
