/*
 * Carries user input from the magazine pocket boxes into the selected pocket by two routes. Qt's
 * textEdited and clicked signals call their handlers directly, while the event filter turns Return
 * and loss of focus into a call to valider, which picks the handler of the box concerned. Each
 * handler fetches the pocket again through poche(), so a changed selection is followed and no
 * pocket field is written when none is selected.
 */
#include "ui/panels/edition_poche.h"

#include "core/modulegeneral.h"
#include "core/settings.h"
#include "core/vb.h"
#include "model/library.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/panels/cadres_detail.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <exception>

namespace panneaux {

namespace {

// The selected pocket, nullptr when none (or no longer one).
Tset* poche()
{
    ToolListe& lib = model::library();
    const int t = lib.Sel_Tset;
    // Index 0 stands for no selection and is refused before the range is checked.
    return t != 0 && lib.Tsets.valid(t) ? &lib.Tsets[t] : nullptr;
}

void marquer() { Fonction_Gestion_Bibliotheque::Signale_Modification(); }

} // namespace

EditionPoche::EditionPoche(FrameInfoTset& cadre) : f_(cadre)
{
    // The full path box is filtered too, but valider has no branch for it: its text is already
    // stored at each keystroke.
    for (QLineEdit* e : {f_.TextIdentTset, f_.TextFullPathTset, f_.TextNomTset, f_.TextRemarqueTset,
                         f_.TextSpeedMeas, f_.TextJumeauTset}) {
        FrameDetail::deverrouillerSaisie(e);
        e->installEventFilter(this);
    }
    // The check boxes are indexed from 1: box 1 writes RadiusMeas and box 2 LengthMeas.
    for (int i : {1, 2}) {
        FrameDetail::deverrouillerSaisie(f_.CheckMesureDiam[size_t(i)]);
        QObject::connect(f_.CheckMesureDiam[size_t(i)], &QCheckBox::clicked, this,
                         [this, i] { CheckMesureDiam_Click(i); });
    }
    // Only what the user types is written: the frame filling its boxes is not.
    QObject::connect(f_.TextIdentTset, &QLineEdit::textEdited, this, [this] { TextIdentTset_Change(); });
    QObject::connect(f_.TextFullPathTset, &QLineEdit::textEdited, this, [this] { TextFullPathTset_Change(); });
}

void EditionPoche::TextIdentTset_Change()
{
    if (Tset* p = poche()) {
        p->Ident = f_.TextIdentTset->text();
        marquer();
    }
}

void EditionPoche::TextIdentTset_Validate()
{
    Tset* p = poche();
    if (!p)
        return;
    ToolListe& lib = model::library();
    try {
        // Correspondance tells which list Adresse indexes: 1 for Cutters, 2 for Tools. With
        // another value the ident stays in the pocket alone.
        if (settings().Update_IDN) {
            if (p->Correspondance == 1) {
                lib.Cutters[p->Adresse].IDN = p->Ident;
                marquer();
            } else if (p->Correspondance == 2) {
                lib.Tools[p->Adresse].IDN = p->Ident;
                marquer();
            }
        }
        // The node shows the pocket's ident.
        Chargement_outil::Actualise_Noeud_Tset(lib.Sel_Tset);
    } catch (const vb::RuntimeError& e) {
        // Typed idents were already stored by TextIdentTset_Change, so an error here costs only
        // the IDN copy or the node's refresh.
        ModuleGeneral::Message_Statut(QStringLiteral("Error sur TextIdentTset_Validate ref element ") +
                                      QString::number(p->Adresse) + QStringLiteral(" Erreur ") + e.description());
    }
}

void EditionPoche::TextFullPathTset_Change()
{
    if (Tset* p = poche()) {
        p->FullPath = f_.TextFullPathTset->text();
        marquer();
    }
}

void EditionPoche::TextNomTset_Validate()
{
    if (Tset* p = poche())
        p->Name = f_.TextNomTset->text();
    marquer();
}

void EditionPoche::TextRemarqueTset_Validate()
{
    if (Tset* p = poche())
        p->DOC = f_.TextRemarqueTset->text();
    marquer();
}

void EditionPoche::TextSpeedMeas_Validate()
{
    if (Tset* p = poche())
        p->SpeedMeas = float(vb::Val(f_.TextSpeedMeas->text()));
    marquer();
}

void EditionPoche::TextJumeauTset_Validate()
{
    if (Tset* p = poche()) {
        try {
            // CInt rounds halves to even (2.5 gives 2, 3.5 gives 4) and throws outside 16 bits,
            // for example on 40000. The assignment is then skipped and TwinNumber keeps its old
            // value.
            p->TwinNumber = vb::CInt(vb::Val(f_.TextJumeauTset->text()));
        } catch (const vb::RuntimeError& e) {
            // Beyond a pocket number: the box shows the stored value again.
            f_.TextJumeauTset->setText(QString::number(p->TwinNumber));
            ModuleGeneral::Message_Statut(QStringLiteral("ERROR ") + QString::number(e.number()) +
                                          QLatin1Char('-') + e.description());
            // Nothing was stored, so the library is not marked.
            return;
        }
    }
    marquer();
}

void EditionPoche::CheckMesureDiam_Click(int index)
{
    if (Tset* p = poche()) {
        const int v = f_.CheckMesureDiam[size_t(index)]->isChecked() ? 1 : 0;
        if (index == 1)
            p->RadiusMeas = v;
        else
            p->LengthMeas = v;
    }
    marquer();
}

void EditionPoche::valider(QLineEdit* e)
{
    // A handler that moves the focus would re-enter here through FocusOut; the flag drops that
    // second call. It is lowered only after the handler, which must therefore return normally.
    if (enValidation_)
        return;
    enValidation_ = true;
    if (e == f_.TextIdentTset)
        TextIdentTset_Validate();
    else if (e == f_.TextNomTset)
        TextNomTset_Validate();
    else if (e == f_.TextRemarqueTset)
        TextRemarqueTset_Validate();
    else if (e == f_.TextSpeedMeas)
        TextSpeedMeas_Validate();
    else if (e == f_.TextJumeauTset)
        TextJumeauTset_Validate();
    enValidation_ = false;
}

bool EditionPoche::eventFilter(QObject* objet, QEvent* ev)
{
    auto* e = qobject_cast<QLineEdit*>(objet);
    if (!e)
        return false;
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            valider(e);
    } else if (ev->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        // A pop-up or another window taking the focus is no leave of the box.
        if (e->isVisible() && ((r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) || e->isModified()))
            valider(e);
        // Cleared so that a later pop-up or window switch does not validate the same text again.
        e->setModified(false);
    }
    // Events are only observed: the box still receives its keys and focus changes.
    return false;
}

} // namespace panneaux
