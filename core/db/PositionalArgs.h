#pragma once

#include <QVariant>
#include <QVariantList>

#include <type_traits>

// The positional arguments of a procedure, filled by name. Index is the enum
// of the procedure's argument positions, declared in a header that the caller
// and the procedure both include (the procedure reads ProcArgs::at(Index));
// its last enumerator, Count, is the number of arguments. An argument left
// unset is Null.
template <typename Index>
class PositionalArgs {
    static_assert(std::is_enum_v<Index>, "positions are named by an enum");

public:
    PositionalArgs() : m_values(qsizetype(Index::Count)) {}

    QVariant &operator[](Index i) { return m_values[qsizetype(i)]; }
    const QVariant &operator[](Index i) const { return m_values.at(qsizetype(i)); }
    // Sets the chosen one of the run first..last (the search texts in the
    // order of a window's field combo); nothing when chosen is outside it.
    void setChosen(Index first, Index last, int chosen, const QVariant &value)
    {
        if (chosen >= 0 && chosen <= int(last) - int(first))
            m_values[qsizetype(first) + chosen] = value;
    }

    // Sets the run first..last to values, in order (the search texts a list
    // screen gives for its field combo); values past last are dropped.
    void setRun(Index first, Index last, const QVariantList &values)
    {
        for (qsizetype i = 0; i < values.size() && qsizetype(first) + i <= qsizetype(last); ++i)
            m_values[qsizetype(first) + i] = values.at(i);
    }

    const QVariantList &list() const { return m_values; }

private:
    QVariantList m_values;
};
