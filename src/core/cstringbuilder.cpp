#include "core/cstringbuilder.h"

void CStringBuilder::Alloc(int blocs)
{
    if (blocs > 0)
        pieces_.resize(pieces_.size() + size_t(blocs) * size_t(pas()));
}

void CStringBuilder::Append(const QString& texte)
{
    if (size_t(nombre_) == pieces_.size())
        pieces_.resize(pieces_.size() + size_t(pas()));
    pieces_[size_t(nombre_++)] = texte;
}

QString CStringBuilder::ToString()
{
    if (nombre_ == 0)
        return {};
    if (nombre_ == 1)
        return pieces_[0];
    qsizetype longueur = 0;
    for (int i = 0; i < nombre_; ++i)
        longueur += pieces_[size_t(i)].size();
    QString tout;
    tout.reserve(longueur);
    for (int i = 0; i < nombre_; ++i) {
        tout += pieces_[size_t(i)];
        pieces_[size_t(i)].clear();
    }
    pieces_[0] = tout;
    nombre_ = 1;
    return tout;
}

void CStringBuilder::Clear(short liberer)
{
    nombre_ = 0;
    if (liberer != 0) {
        pieces_.clear();
        pieces_.shrink_to_fit();
    } else {
        for (QString& p : pieces_)
            p.clear();
    }
}
