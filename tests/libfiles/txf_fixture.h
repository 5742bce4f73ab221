#pragma once
// The fixture the TXF reading tests share: a fresh library, settings and
// reading services, the French texts, and the scripted user interface.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "libfiles/lecture_tebis.h"
#include "model/library.h"
#include "support/scripted_ui.h"

class TxfFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DataBaseMat() = BaseMatiere();
        LECTURE_TEBIS::Services() = LECTURE_TEBIS::Services_Lecture();
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
        LECTURE_TEBIS::Services() = LECTURE_TEBIS::Services_Lecture();
    }

    // Reads the text (lines separated by "\n", written with CR LF) as the
    // file t.txf.
    static int lireTxf(const QString& texte, int vider, const QString& source)
    {
        QByteArray b = texte.toLatin1();
        b.replace("\n", "\r\n");
        return LECTURE_TEBIS::Lecture_Librairie_TXF_Octets(b, vider, source, QStringLiteral("t.txf"));
    }

    ScriptedUi ui_;
};
