#pragma once
// Collects text pieces and joins them once, on the first ToString.

#include <QString>
#include <vector>

class CStringBuilder {
public:
    // The number of entries by which the piece array grows (default 256; a
    // value below 1 counts as 1).
    int BlockSize() const { return blockSize_; }
    void setBlockSize(int n) { blockSize_ = n; }
    // Enlarges the piece array by that many blocks, keeping its contents.
    void Alloc(int blocs);
    void Append(const QString& texte);
    // The pieces joined in order; the joined text then stands as the only piece.
    QString ToString();
    // No piece left; a non-zero flag also releases the array.
    void Clear(short liberer = 0);

private:
    int pas() const { return blockSize_ < 1 ? 1 : blockSize_; }

    std::vector<QString> pieces_;
    int nombre_ = 0;
    int blockSize_ = 256;
};
