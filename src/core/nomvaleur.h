#pragma once
// A name and its value: an attribute of an XML tag, or one text replacement
// (every occurrence of Nom becomes Valeur).

#include <QString>

struct NomValeur {
    QString Nom;
    QString Valeur;
};
