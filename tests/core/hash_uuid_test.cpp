/*
 * Checks MD5 digests, quoted identifiers, the save question and the string builder against fixed
 * results. Digests are upper-case hex text, and the one for "abc" is expected both from the byte
 * hash and from a Yes to the save question, so the two must agree. Files live in a fresh folder
 * per test, and message boxes are answered by a script that also records them.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/calculuuid.h"
#include "core/cstringbuilder.h"
#include "core/md5hash.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

TEST(Md5Hash, Rfc1321Vectors)
{
    // The 62-character vector leaves no room for MD5's padding in its first 64-byte block (62 + 1
    // + 8 = 71), and the 80-character one crosses a block with its data.
    const struct {
        const char* entree;
        const char* md5;
    } vecteurs[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One object hashes the whole table, so state left from one message would spoil the next
    // digest.
    MD5Hash h;
    for (const auto& v : vecteurs)
        EXPECT_EQ(h.HashBytes(QByteArray(v.entree)), QString::fromLatin1(v.md5)) << v.entree;
}

TEST(Md5Hash, FilesAcrossTheBlockSize)
{
    const QString dir = testenv::freshDir("md5");
    MD5Hash h;
    // Sizes lie on both sides of 16384, and 40000 is two such blocks plus 7232 bytes.
    for (int taille : {0, 1, 16383, 16384, 16385, 40000}) {
        QByteArray octets(taille, Qt::Uninitialized);
        for (int i = 0; i < taille; ++i)
            octets[i] = char((i * 7 + 3) & 0xFF);
        const QString chemin = dir + QStringLiteral("/f%1.bin").arg(taille);
        ASSERT_TRUE(testenv::writeAll(chemin, octets));
        EXPECT_EQ(h.HashFile(chemin), h.HashBytes(octets)) << taille;
    }
    EXPECT_EQ(h.HashFile(dir + "/f0.bin"), "D41D8CD98F00B204E9800998ECF8427E");
    // A missing file gives an empty text, which differs from the digest of an empty file.
    EXPECT_EQ(h.HashFile(dir + "/missing.bin"), "");
}

TEST(CalculUuid, FormAndUniqueness)
{
    const QRegularExpression forme(
        QStringLiteral("^\"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\"$"));
    const QString a = CalculUUID::Nouveau_UUID();
    const QString b = CalculUUID::Nouveau_UUID();
    // 32 hex digits, 4 hyphens and the 2 quotes that belong to the text make 38.
    EXPECT_EQ(a.size(), 38);
    EXPECT_TRUE(forme.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(forme.match(b).hasMatch()) << b.toStdString();
    EXPECT_NE(a, b);
}

TEST(CalculUuid, SaveQuestionHashesTheFileOnYes)
{
    const QString chemin = testenv::freshDir("save_question") + "/lib.xml";
    ASSERT_TRUE(testenv::writeAll(chemin, "abc"));
    ScriptedUi ui;
    // Answers are used in order: Yes returns the file's digest, No an empty text.
    ui.answers = {ui::Answer::Yes, ui::Answer::No};
    EXPECT_EQ(CalculUUID::Demande_Sauvegarde(chemin), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CalculUUID::Demande_Sauvegarde(chemin), "");
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Données modifiées voulez-vous sauvegarder les données ?"));
    EXPECT_EQ(ui.boxes[0].title, "Sauvegarde du fichier ? " + chemin);
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
}

TEST(CStringBuilder, JoinsOnceAndKeepsAppending)
{
    CStringBuilder sb;
    EXPECT_EQ(sb.ToString(), "");
    sb.setBlockSize(2); // small blocks: growth happens several times
    for (const char* p : {"a", "b", "c"})
        sb.Append(QString::fromLatin1(p));
    EXPECT_EQ(sb.ToString(), "abc");
    sb.Append("d");
    EXPECT_EQ(sb.ToString(), "abcd");
    EXPECT_EQ(sb.ToString(), "abcd");
    sb.Clear(0);
    EXPECT_EQ(sb.ToString(), "");
    sb.Append("x");
    EXPECT_EQ(sb.ToString(), "x");
    sb.Clear(1);
    sb.setBlockSize(0); // a block size below 1 still grows
    sb.Alloc(3);
    for (int i = 0; i < 10; ++i)
        sb.Append(QString::number(i));
    EXPECT_EQ(sb.ToString(), "0123456789");
}
