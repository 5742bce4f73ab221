#pragma once
// The progress of a long read or write with a text of its own: the same as
// ModuleGeneral::Avancement (core/modulegeneral.h), whose text 21570 speaks
// of writing; `texte` takes the same two counts (a folder import shows
// "Lecture : n / m fichiers").
namespace ModuleGeneral {
void Avancement(int fait, int total, int texte);
} // namespace ModuleGeneral
