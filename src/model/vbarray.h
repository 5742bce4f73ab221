#pragma once
// The arrays of the library's records. Slot 0 always exists and holds an empty
// element that is never a real one: real elements stand at 1 .. count(), and an
// index of 0 means "none" yet can be read safely. Every index is checked: an
// index outside 0 .. count() raises vb::RuntimeError(SubscriptOutOfRange), the
// error the original run-time gave; get() reads the empty element instead.

#include "core/vb.h"

#include <QString>
#include <utility>
#include <vector>

template <typename T>
class VBArray {
public:
    VBArray() : items_(1) {}

    // Number of real elements (slot 0 not counted).
    int count() const { return static_cast<int>(items_.size()) - 1; }
    bool isEmpty() const { return count() == 0; }
    bool valid(int i) const { return i >= 1 && i <= count(); }
    // Index 0 .. count() (slot 0 included).
    bool inRange(int i) const { return i >= 0 && i <= count(); }

    T& operator[](int i) { check(i); return items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { check(i); return items_[static_cast<size_t>(i)]; }
    // Checked read that never fails: a bad index reads an empty element.
    const T& get(int i) const {
        if (!inRange(i)) return empty();
        return items_[static_cast<size_t>(i)];
    }

    // Appends one element and returns its index.
    int append(const T& value) { items_.push_back(value); return count(); }
    int append(T&& value) { items_.push_back(std::move(value)); return count(); }
    // Room for n real elements without moving them again.
    void reserve(int n) { items_.reserve(static_cast<size_t>(n < 0 ? 0 : n) + 1); }
    // ReDim Preserve: count() becomes n (n >= 0); new elements are empty.
    void resize(int n) { items_.resize(static_cast<size_t>(n < 0 ? 0 : n) + 1); }
    // Back to slot 0 only; slot 0 is emptied too.
    void clear() { items_.assign(1, T{}); }
    // Removes element i (1 .. count()); the later ones move up.
    void removeAt(int i) {
        if (!valid(i)) throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        items_.erase(items_.begin() + i);
    }
    // Removes the elements at the given indexes (ascending, each 1 .. count())
    // in one pass; the others keep their order.
    void removeAll(const std::vector<int>& ascending) {
        if (ascending.empty()) return;
        for (const int i : ascending)
            if (!valid(i)) throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        size_t out = static_cast<size_t>(ascending.front());
        size_t next = 0;
        for (size_t in = out; in < items_.size(); ++in) {
            if (next < ascending.size() && static_cast<size_t>(ascending[next]) == in) {
                while (next < ascending.size() && static_cast<size_t>(ascending[next]) == in) ++next;
                continue;
            }
            if (out != in) items_[out] = std::move(items_[in]);
            ++out;
        }
        items_.resize(out);
    }
    // Inserts before index i (1 .. count() + 1).
    void insert(int i, const T& value) {
        if (i < 1 || i > count() + 1) throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        items_.insert(items_.begin() + i, value);
    }
    T& last() { return (*this)[count()]; }

    // Real elements only, in order (for range-for).
    typename std::vector<T>::iterator begin() { return items_.begin() + 1; }
    typename std::vector<T>::iterator end() { return items_.end(); }
    typename std::vector<T>::const_iterator begin() const { return items_.begin() + 1; }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

    bool operator==(const VBArray& o) const { return items_ == o.items_; }

private:
    void check(int i) const {
        if (!inRange(i)) throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    }
    static const T& empty() { static const T e{}; return e; }
    std::vector<T> items_;
};
