#pragma once
// The interface texts of one language for the length of a test: the table an
// earlier test of the same program left loaded is put back afterwards, so the
// texts a test checks never depend on the order the tests ran in.

#include "core/ressource.h"

#include <utility>
#include <vector>

namespace testenv {

class TextesLangue {
public:
    explicit TextesLangue(qint32 langue) : avant_(Ressource::TableTextes())
    {
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
    }
    ~TextesLangue() { Ressource::TableTextes() = std::move(avant_); }
    TextesLangue(const TextesLangue&) = delete;
    TextesLangue& operator=(const TextesLangue&) = delete;

private:
    std::vector<Ressource::TexteId> avant_;
};

} // namespace testenv
