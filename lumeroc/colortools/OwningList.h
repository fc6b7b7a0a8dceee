#pragma once

#include <QVector>

namespace KvCT {

// A list of pointers that owns what they point at: deleted on clear and with the list. Copies are
// the derived list's to make (each kind copies its values its own way).
template <class T>
class OwningList : public QVector<T*>
{
public:
    OwningList() = default;
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;
    virtual ~OwningList() { qDeleteAll(*this); }

    void clear()
    {
        qDeleteAll(*this);
        QVector<T*>::clear();
    }

protected:
    // Puts value in the place of the first held value that matches takes (deleting the one it
    // replaces, unless that is value itself), else appends it; the list owns it either way. False,
    // with nothing changed, for null.
    template <class Match>
    bool replaceOrAppend(T* value, Match matches)
    {
        if (!value)
            return false;
        for (T*& held : *this) {
            if (matches(held)) {
                if (held != value)
                    delete held;
                held = value;
                return true;
            }
        }
        QVector<T*>::append(value);
        return true;
    }

    // The first value that accepts takes, in out; false, with out as it was, when none does.
    template <class Accept>
    bool findFirst(Accept accepts, T*& out) const
    {
        for (T* value : *this) {
            if (accepts(value)) {
                out = value;
                return true;
            }
        }
        return false;
    }
};

} // namespace KvCT
